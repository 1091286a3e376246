#pragma once
// The look and behaviour the side bar's carousel and record-file trees share.
class QTreeView;

namespace SideTree {
// No header, no focus, no frame, no editing; rows drag out but nothing drops in; a custom
// context menu; mouse tracking for the delegates' hover states.
void setUp(QTreeView* view);
} // namespace SideTree
