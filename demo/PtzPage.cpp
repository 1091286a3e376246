// The PTZ window on the sample site's dome, with the commands that reach the simulated device.
#include "demo/DemoPages.h"
#include "demo/DemoSite.h"

#include "ptz/VPtzCtrlMgr.h"
#include "ptz/VPtzCtrlUI.h"

#include "logic/QvLogic.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace {

class PtzPage : public QWidget {
public:
    PtzPage()
    {
        auto* layout = new QHBoxLayout(this);
        m_ui = new VPtzCtrlUI;
        // Design pixels, as the client gives them, and never less than the window needs.
        m_ui->setFixedWidth(qMax(QvLogic::scaled(290), m_ui->minimumSizeHint().width()));
        m_mgr = std::make_unique<VPtzCtrlMgr>();
        VPtzCtrlMgr* mgr = m_mgr.get();
        bindPtzCtrlMgrAndUi(m_ui, mgr);
        layout->addWidget(m_ui, 0, Qt::AlignTop);
        m_ui->setMinimumHeight(QvLogic::scaled(300));

        auto* right = new QVBoxLayout;
        right->addWidget(new QLabel(QStringLiteral("Commands that reach the simulated dome")));
        m_log = new QPlainTextEdit(this);
        m_log->setReadOnly(true);
        m_log->setObjectName(QStringLiteral("ptzLog"));
        right->addWidget(m_log);
        layout->addLayout(right, 1);

        // What the side bar does when the dome's video window becomes current.
        if (DemoChannel* dome = DemoSite::instance().channel(4)) {
            m_mgr->load(&dome->window);
            m_ui->setPage(true);
        }
        m_ui->onExpandBtnClick(); // unfolded, so the preset and cruise tabs show
    }

    ~PtzPage() override { DemoSite::instance().sdk().sim()->setLogSink(nullptr); }

protected:
    void showEvent(QShowEvent* event) override
    {
        demoShowDeviceLog(m_log);
        QWidget::showEvent(event);
    }

private:
    VPtzCtrlUI* m_ui = nullptr;
    std::unique_ptr<VPtzCtrlMgr> m_mgr;
    QPlainTextEdit* m_log = nullptr;
};

DemoPageRegistration reg(40, QStringLiteral("PTZ"), [] { return new PtzPage; });

} // namespace
