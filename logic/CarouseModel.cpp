/*
 * Adapts NodeTreeModel for carousel rows: they get a fixed height, cannot be edited, and drag as a
 * list of node GUIDs. One shared instance is handed out by the accessor at the end.
 */
#include "logic/CarouseModel.h"

#include <QMimeData>

namespace {
// 12 + 16 leaves another 12 px below the button, so it sits centred in the row.
constexpr int CarouselRowHeight = 40; // the 16 px start button sits 12 px below the row's top
const char* const NodeGuidMime = "application/x-qv-node-guids";
} // namespace

CarouseModel::CarouseModel(QObject* parent)
    : NodeTreeModel(parent)
{ }

CarouseModel::~CarouseModel() = default;

void CarouseModel::reSetDeviceTreeNode(CTreeNodeInfo* root) { resetRoot(root); }

Qt::ItemFlags CarouseModel::flags(const QModelIndex& index) const
{
    // Carousel rows are dragged onto the video windows, never renamed here.
    return NodeTreeModel::flags(index) & ~Qt::ItemIsEditable;
}

QStringList CarouseModel::mimeTypes() const { return {QString::fromLatin1(NodeGuidMime)}; }

QMimeData* CarouseModel::mimeData(const QModelIndexList& indexes) const
{
    QStringList guids;
    for (const QModelIndex& i : indexes)
        if (CTreeNodeInfo* node = nodeOf(i))
            guids.append(node->GetNodeGuid());
    auto* mime = new QMimeData;
    // Newline-separated UTF-8, so a drop target splits on line feeds; indexes without a node add
    // no entry.
    mime->setData(QString::fromLatin1(NodeGuidMime), guids.join(QLatin1Char('\n')).toUtf8());
    return mime;
}

int CarouseModel::rowHeight(const CTreeNodeInfo*) const { return CarouselRowHeight; }

CarouseModel* qvCarouseModel()
{
    static CarouseModel model;
    return &model;
}
