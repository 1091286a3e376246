#pragma once
#include <QSortFilterProxyModel>

#include <vector>

// The device pane's filter over the flat live list (groups, devices and channels in tree
// order): a row is shown when its text matches, or when a row below it in the tree does, so a
// matching channel keeps its device and group in view. Models with real children are
// filtered as by the base class.
class DeviceFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DeviceFilterProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void forget();
    void refilter();
    void build() const;

    // Shown rows of the source, made once per filter and source state.
    mutable std::vector<bool> m_shown;
    mutable QRegularExpression m_builtFor;
    mutable bool m_built = false;
};
