#pragma once
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <vector>

// Each page of the demo registers itself from its own file:
//   static DemoPageRegistration reg(20, "Time line", [] { return new TimelinePage; });
struct DemoPage {
    int order;
    QString title;
    std::function<QWidget*()> create;
};

std::vector<DemoPage>& demoPages();

struct DemoPageRegistration {
    DemoPageRegistration(int order, const QString& title, std::function<QWidget*()> create)
    {
        demoPages().push_back(DemoPage {order, title, std::move(create)});
    }
};

// The views tree and list, the carousels and the playback trees over the sample site, for
// the "Resources" tab.
QWidget* createResourcesTrees(QWidget* parent = nullptr);
class QPlainTextEdit;
// Sends the simulated devices' lines to log (on the GUI thread) until another page asks.
void demoShowDeviceLog(QPlainTextEdit* log);

// Fills the sample site's view groups, carousels and playback tree, once.
void demoFillResourceTrees();

// The client's style sheet that gives the device pane's rows their height, in design pixels.
QString demoDeviceRowSheet();

// The video window's overlays (badges, auto-hiding tool bar, start tip), the layout row and
// menu, and the small controls (check-box header, avatar button, two-way switch).
QWidget* createVideoWindowOverlays(QWidget* parent = nullptr);

// Builds its content the first time it is shown, so a page that starts heavy machinery (the
// embedded browser) costs nothing while another tab is open.
class DemoLazyPage : public QWidget {
public:
    explicit DemoLazyPage(std::function<QWidget*()> create)
        : m_create(std::move(create))
    {
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (m_create) {
            layout()->addWidget(m_create());
            m_create = nullptr;
        }
        QWidget::showEvent(event);
    }

private:
    std::function<QWidget*()> m_create;
};
