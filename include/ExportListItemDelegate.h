#pragma once
#include "qvcommonui_export.h"

#include <QStyledItemDelegate>

// Paints a row of the export task list (name, progress bar, state text, and start or pause,
// delete and open-folder icons by the task's state) and turns presses on the icons into the
// task commands of the row's ExportModel.
class QVCOMMONUI_EXPORT ExportListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ExportListItemDelegate(QObject* parent = nullptr);
    ~ExportListItemDelegate() override;

    // A row without a task record gets its background only.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Presses on a row without a task record, or whose model is not an ExportModel (directly
    // or behind proxies), are ignored. Always returns false.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The full name of an elided row as tool tip; false for an invalid index or no task.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    // For the client's connections; not emitted by the delegate.
    void stopDownLoad();
    void delDownLoad();

private:
    // Opens the folder that holds the file; an empty path opens nothing.
    void openFile(const QString& path);
};
