#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QtTest>

namespace quorvel::testing {

// What a window test does as a user would: find a control by its name, click
// it or a line of a list, and bring a window to the front.

template <typename T>
T* Control(QWidget* window, const char* name) {
    T* control = window->findChild<T*>(name);
    if (!control) qFatal("no control %s", name);
    return control;
}

inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qFatal("window not active");
    QCoreApplication::processEvents();
}

inline void Click(QWidget* window, const char* name) {
    QTest::mouseClick(Control<QWidget>(window, name), Qt::LeftButton);
}

inline void ClickLine(QWidget* window, const char* listName, const QString& text) {
    auto* list = Control<QListWidget>(window, listName);
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) qFatal("no line %s in %s", qPrintable(text), listName);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

inline QStringList Lines(QWidget* window, const char* listName) {
    auto* list = Control<QListWidget>(window, listName);
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

}  // namespace quorvel::testing
