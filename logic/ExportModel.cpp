/*
 * Lists export tasks as rows of a flat model that owns its own copy of each task. The row number
 * is the task's handle: addTask() returns it, and the progress, start, pause and delete calls take
 * it and ignore one out of range. State changes only update the record and signal the views; no
 * transfer is started or stopped here.
 */
#include "logic/ExportModel.h"

ExportModel::ExportModel(QObject* parent)
    : QAbstractListModel(parent)
{ }

ExportModel::~ExportModel() = default;

int ExportModel::addTask(const ExportTaskRecord& task)
{
    const int row = int(m_tasks.size());
    beginInsertRows(QModelIndex(), row, row);
    // Each task is allocated separately, so the pointers given out by task() and index() survive
    // later additions.
    m_tasks.push_back(std::make_unique<ExportTaskRecord>(task));
    endInsertRows();
    return row;
}

ExportTaskRecord* ExportModel::task(int row) const
{
    return row >= 0 && row < int(m_tasks.size()) ? m_tasks[size_t(row)].get() : nullptr;
}

void ExportModel::changed(int row)
{
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
}

void ExportModel::setProgress(int row, uint32_t current, int32_t state)
{
    if (ExportTaskRecord* t = task(row)) {
        t->current = current;
        t->state = state;
        changed(row);
    }
}

void ExportModel::startDownload(int row)
{
    if (ExportTaskRecord* t = task(row)) {
        t->state = ExportTaskRecord::Running;
        changed(row);
    }
}

void ExportModel::pauseDownload(int row)
{
    if (ExportTaskRecord* t = task(row)) {
        t->state = ExportTaskRecord::Paused;
        changed(row);
    }
}

void ExportModel::deleteTask(int row)
{
    if (!task(row))
        return;
    // Later rows move up by one: after row 1 of 0, 1, 2 is deleted, the former row 2 answers to 1,
    // so row numbers kept by callers must be refreshed.
    beginRemoveRows(QModelIndex(), row, row);
    m_tasks.erase(m_tasks.begin() + row);
    endRemoveRows();
}

QModelIndex ExportModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || !task(row))
        return QModelIndex();
    // The index carries the task's address, which is valid until that task is deleted.
    return createIndex(row, column, task(row));
}

int ExportModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tasks.size()); }

QVariant ExportModel::data(const QModelIndex& index, int role) const
{
    const ExportTaskRecord* t = index.isValid() ? task(index.row()) : nullptr;
    if (!t)
        return QVariant();
    if (role == Qt::DisplayRole)
        return t->name;
    return QVariant();
}
