#pragma once
#include "MyWebWidgets.h"

#include <QString>
#include <QWidget>

// The page area of the device web dialog: works out the device's web address and owns the
// page host, with itself as the host widget.
class CWebPageProcess : public QWidget {
    Q_OBJECT
public:
    CWebPageProcess();
    ~CWebPageProcess() override;

    // A device type without an address form opens an empty address.
    void ShowConfigPage(QString address, int port, QString user, QString password, int devType, QString language,
                        QString p2pDomain);
    void OpenUrl(const QString& url);
    int GetLoadProgress();
    static QString ToBase64(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MyWebWidgets m_web;
};
