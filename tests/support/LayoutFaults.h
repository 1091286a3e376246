#pragma once
// Geometry of an assembled widget: every visible child inside its parent, no two visible
// siblings overlapping. Returns one line per fault (empty when there is none).
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace LayoutFaults {

// Pairs of siblings that may share pixels by design (a caption over its picture, say).
using MayOverlap = std::function<bool(const QWidget* a, const QWidget* b)>;

inline QString describe(const QWidget* w)
{
    const QRect g = w->geometry();
    return QStringLiteral("%1 \"%2\" (%3,%4 %5x%6)")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

inline QStringList of(const QWidget* root, const MayOverlap& mayOverlap = {})
{
    QStringList faults;
    QList<const QWidget*> shown;
    for (const QWidget* child : root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(root) && !child->size().isEmpty())
            shown << child;
    for (int i = 0; i < shown.size(); ++i) {
        const QWidget* a = shown.at(i);
        if (!root->rect().contains(a->geometry()))
            faults << describe(a) + QStringLiteral(" outside ") + describe(root);
        for (int j = i + 1; j < shown.size(); ++j) {
            const QWidget* b = shown.at(j);
            if (a->geometry().intersects(b->geometry()) && !(mayOverlap && mayOverlap(a, b)))
                faults << describe(a) + QStringLiteral(" overlaps ") + describe(b);
        }
        faults << of(a, mayOverlap);
    }
    return faults;
}

} // namespace LayoutFaults
