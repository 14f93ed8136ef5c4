#pragma once

class QWidget;

namespace quorvel {

// What a window asks of the program's hub for the windows it does not own:
// each opens its window, or brings it to the front when it is open.
class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // The Degree Computer as the helper of the window that asks for it.
    virtual void OpenDegreeComputer(QWidget& helped) = 0;
    virtual void OpenModelPathDialog() = 0;
};

}  // namespace quorvel
