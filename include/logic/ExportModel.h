#pragma once
#include "QvLogicGlobal.h"

#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One export (recording download) task.
struct ExportTaskRecord {
    enum State : int32_t { Waiting = 0, Running = 1, Done = 3, Failed = 4, Paused = 5 };

    QString name; // shown in the row
    QString channelName;
    QString deviceGuid;
    QString filePath; // the exported file's full path
    int32_t channel = 0;
    uint32_t start = 0; // the task's range and how far it got
    uint32_t end = 0;
    uint32_t current = 0;
    int32_t state = Waiting;
    int32_t error = 0;
};

// The export task list. Each index's internal pointer is its task record, owned by the model.
class QVLOGIC_EXPORT ExportModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ExportModel(QObject* parent = nullptr);
    ~ExportModel() override;

    // Appends the task and returns its row.
    int addTask(const ExportTaskRecord& task);
    // Null for a row out of range.
    ExportTaskRecord* task(int row) const;
    // Sets how far the task got; a row out of range is ignored.
    void setProgress(int row, uint32_t current, int32_t state);

    // Task commands of the list's buttons; a row out of range is ignored.
    void startDownload(int row);
    void pauseDownload(int row);
    void deleteTask(int row);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void changed(int row);

    std::vector<std::unique_ptr<ExportTaskRecord>> m_tasks;
};
