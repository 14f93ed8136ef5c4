#pragma once

#include <QAbstractButton>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace quorvel::testing {

// The letter Alt presses for a caption: the character after a lone "&" ("E&xit" gives X).
inline QChar KeyboardLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

namespace internal {

class LetterTable {
public:
    LetterTable(QStringList& faults) : faults_(faults) {}

    void Take(const QString& who, const QString& caption, bool needed) {
        const QChar letter = KeyboardLetter(caption);
        if (letter.isNull()) {
            if (needed) faults_ << who + " has no letter";
        } else if (taken_.contains(letter)) {
            faults_ << who + " shares " + letter + " with " + taken_[letter];
        } else {
            taken_[letter] = who;
        }
    }

private:
    QStringList& faults_;
    QMap<QChar, QString> taken_;
};

inline void CheckMenu(const QMenu& menu, QStringList& faults) {
    LetterTable items(faults);
    for (QAction* item : menu.actions()) {
        if (item->isSeparator()) continue;
        items.Take(menu.title() + " > " + item->text(), item->text(), false);
        if (item->menu()) CheckMenu(*item->menu(), faults);
    }
}

}  // namespace internal

// Why a window cannot be worked with Alt and a letter: a push button or a menu
// of its menu bar without a letter, a letter two of them share (buttons, check
// boxes and options with a letter count too), or two items of one menu that
// share a letter. Empty when the keyboard reaches everything.
inline QStringList KeyboardLetterFaults(const QWidget& window) {
    QStringList faults;
    internal::LetterTable letters(faults);
    if (const auto* bar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (QAction* menu : bar->actions()) {
            letters.Take("menu " + menu->text(), menu->text(), true);
            if (menu->menu()) internal::CheckMenu(*menu->menu(), faults);
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || button->text().isEmpty()) continue;
        letters.Take(button->objectName(), button->text(), qobject_cast<const QPushButton*>(button) != nullptr);
    }
    return faults;
}

}  // namespace quorvel::testing
