#include "widgets/line_list.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <algorithm>

namespace quorvel {
namespace {

// Every row takes the size the widest line needs. The widest line is the
// one whose characters' advances add up to most; only that line is laid out.
class OneRowSize : public QStyledItemDelegate {
public:
    explicit OneRowSize(QListWidget& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int widest = WidestRow(option.fontMetrics);
        if (widest < 0) return QStyledItemDelegate::sizeHint(option, index);
        const QSize size = QStyledItemDelegate::sizeHint(option, index.siblingAtRow(widest));
        // Kerning may make another line a little wider than its characters' advances say.
        return {size.width() + option.fontMetrics.averageCharWidth(), size.height()};
    }

private:
    int WidestRow(const QFontMetrics& metrics) const {
        QHash<QChar, int> advances;
        int widest = -1;
        int widestAdvance = -1;
        for (int row = 0; row < list_.count(); ++row) {
            int advance = 0;
            for (const QChar c : list_.item(row)->text()) {
                auto known = advances.constFind(c);
                if (known == advances.constEnd()) known = advances.insert(c, metrics.horizontalAdvance(c));
                advance += *known;
            }
            if (advance > widestAdvance) {
                widestAdvance = advance;
                widest = row;
            }
        }
        return widest;
    }

    QListWidget& list_;
};

}  // namespace

LineList::LineList(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setItemDelegate(new OneRowSize(*this));
}

void LineList::ShowLines(const std::vector<std::string>& lines) {
    if (KnowsRows() && lines_ == lines) return;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    setUpdatesEnabled(false);
    clear();
    addItems(texts);
    setUpdatesEnabled(true);
    lines_ = lines;
}

const std::vector<std::string>& LineList::Lines() {
    if (!KnowsRows()) {
        lines_.clear();
        for (int row = 0; row < count(); ++row) lines_.push_back(item(row)->text().toStdString());
    }
    return lines_;
}

// Rows added or taken other than through ShowLines leave the kept lines behind.
bool LineList::KnowsRows() const { return static_cast<std::size_t>(count()) == lines_.size(); }

}  // namespace quorvel
