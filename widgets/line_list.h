#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace quorvel {

// A list box of text lines that stays quick with a library of 100,000
// entries. Every row is one line high and as wide as the widest line, found
// without laying out each line, so the box lays out its rows at once. It
// keeps the lines it shows beside its rows, so reading them back or showing
// the same lines again costs no work per row.
class LineList : public QListWidget {
public:
    explicit LineList(QWidget* parent);

    // Refills the box only when its lines change, so the user's place in it stays.
    void ShowLines(const std::vector<std::string>& lines);
    // The lines the box shows, in its order.
    const std::vector<std::string>& Lines();

private:
    bool KnowsRows() const;

    std::vector<std::string> lines_;
};

}  // namespace quorvel
