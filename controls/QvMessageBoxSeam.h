#pragma once
// Test seam of the static message-box functions: while an answerer is installed, every box
// that QvMessageBox::question/information/warning/critical runs is handed to it once the
// box's event loop turns. The answerer reads the box and closes it (accept, reject, or a
// click on one of its buttons), or deletes the box's parent to test that path.
#include <functional>

class QvMessageBox;

namespace QvMessageBoxSeam {
using Answerer = std::function<void(QvMessageBox* box)>;
// Installs answerer (an empty one removes it); returns the one it replaces.
Answerer setAnswerer(Answerer answerer);
} // namespace QvMessageBoxSeam
