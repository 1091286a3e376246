// The base controls: message boxes, popup menus, labels, tab widget, edits, loading pages, painters.
#include "demo/DemoPages.h"

#include "BtnTabWidget.h"
#include "CustomLabel.h"
#include "CustomMenuWidget.h"
#include "QvMessageBox.h"
#include "SearchLineEdit.h"
#include "UiUtility.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A few owner-drawn table rows, as the PTZ preset list paints them.
class TableSample : public QWidget {
public:
    // The minimum height, 5 * 32 = 160, is one 32-pixel band for each of the five strings.
    // paintEvent() uses the same 32, so a sixth string or another row height has to change both
    // places, or the last row falls below the minimum area.
    TableSample()
    {
        setMinimumSize(260, 5 * 32);
        m_rows = {QStringLiteral("1  Gate"), QStringLiteral("2  Parking lot, north entrance by the barrier"),
                  QStringLiteral("3  Lobby"), QStringLiteral("4  Loading bay"), QStringLiteral("5  Roof")};
    }

protected:
    // Paints from m_rows on each call and keeps no state between calls. The rows take the widget's
    // current width, so a wider window gives the text more room.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The colour is asked from the skin manager on each paint, so a repaint picks up whatever
        // the skin gives at that moment.
        const QPen pen(QColor(qvSkinMgr()->ptzListTextColor()));
        for (int i = 0; i < m_rows.size(); ++i) {
            const QRect row(0, i * 32, width(), 32);
            // The last argument is true for odd indexes, so the second and fourth rows get the
            // other background. Row 2, for example, starts at y = 64 and passes false. The
            // background is painted first because the text goes on top of it, inset by 10 pixels
            // on the left and right.
            TableBkPainter::PaintBk(&p, row, i % 2 == 1);
            TableTxtPainter::PaintText(&p, row.adjusted(10, 0, -10, 0), m_rows.at(i), pen,
                                       Qt::AlignLeft | Qt::AlignVCenter, 14);
        }
    }

private:
    QStringList m_rows;
};

// Joins the parts with no check that the file exists: folder "PlayBackUI" and file "checked.png"
// give the skin root followed by "/client/default/PlayBackUI/checked.png".
QString iconFile(const QString& folder, const QString& file)
{
    return qvSkinMgr()->skinRoot() + QStringLiteral("/client/default/") + folder + QLatin1Char('/') + file;
}

// Shows one group box for each kind of control. The message boxes and menus report what the user
// did through answer(), which writes to the one label m_answer, so the latest action replaces the
// text of the one before.
class ControlsPage : public QWidget {
public:
    ControlsPage()
    {
        auto* grid = new QGridLayout(this);
        // boxesGroup() creates m_answer, so it runs before menusGroup(), whose handlers write to
        // that label. A group that calls answer() while it is being built has to come after this
        // line.
        grid->addWidget(boxesGroup(), 0, 0);
        grid->addWidget(menusGroup(), 1, 0);
        grid->addWidget(labelsGroup(), 2, 0);
        grid->addWidget(tabsGroup(), 0, 1, 3, 1);
        grid->addWidget(loadingGroup(), 0, 2, 2, 1);
        grid->addWidget(tableGroup(), 2, 2);
        // Columns 0 and 2 share the spare width equally. Column 1, with the tab widget, keeps
        // stretch 0 and so gets none of it while the others can grow.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(2, 1);
    }

private:
    // Makes a button, connects it and puts it in the layout, which also gives it its parent. The
    // object name equals the caption, so findChild() can reach a button by its text. The page is
    // the connection's context, so fn is not called once the page is gone. Callers whose handler
    // needs the button itself use the returned pointer.
    QPushButton* action(QLayout* layout, const QString& text, std::function<void()> fn)
    {
        auto* btn = new QPushButton(text);
        btn->setObjectName(text);
        connect(btn, &QPushButton::clicked, this, std::move(fn));
        layout->addWidget(btn);
        return btn;
    }

    // Needs m_answer, which is null until boxesGroup() has run.
    void answer(const QString& what) { m_answer->setText(QStringLiteral("Answer: ") + what); }

    static QString name(QvMessageBox::StandardButton b)
    {
        switch (b) {
        case QvMessageBox::Ok:
            return QStringLiteral("Ok");
        case QvMessageBox::Yes:
            return QStringLiteral("Yes");
        case QvMessageBox::Cancel:
            return QStringLiteral("Cancel");
        case QvMessageBox::No:
            return QStringLiteral("No");
        default:
            // A value outside the four cases is shown as bare hexadecimal digits with no prefix:
            // 1024 would read "400".
            return QString::number(uint(b), 16);
        }
    }

    QGroupBox* boxesGroup()
    {
        auto* box = new QGroupBox(QStringLiteral("Message boxes"));
        auto* col = new QVBoxLayout(box);
        auto* row = new QHBoxLayout;
        col->addLayout(row);
        using MB = QvMessageBox;
        action(row, QStringLiteral("Question"), [this] {
            answer(name(MB::question(MainWnd::GetMainWnd(), QStringLiteral("Confirm to delete?"),
                                     QStringLiteral("Note"), MB::Yes | MB::No, MB::NoButton)));
        });
        action(row, QStringLiteral("Information"), [this] {
            answer(name(MB::information(MainWnd::GetMainWnd(), QStringLiteral("The preset was saved."),
                                        QStringLiteral("Note"), MB::Ok, MB::NoButton)));
        });
        action(row, QStringLiteral("Warning"), [this] {
            answer(name(MB::warning(MainWnd::GetMainWnd(),
                                    QStringLiteral("The device is offline. Its settings cannot be changed now."),
                                    QStringLiteral("Note"), MB::Ok | MB::Cancel, MB::NoButton)));
        });
        action(row, QStringLiteral("Critical"), [this] {
            answer(name(MB::critical(MainWnd::GetMainWnd(), QStringLiteral("Login failed."), QStringLiteral("Error"),
                                     MB::Ok, MB::NoButton)));
        });
        action(row, QStringLiteral("Count-down"), [this] {
            // The dialog lives on the stack and exec() returns only when it has closed, so it is
            // destroyed after the answer has been read. Its result is a dialog code, not a button,
            // which is why it is compared with Accepted and does not go through name().
            TimingMessageBox box(QStringLiteral("Note"), QStringLiteral("Leaving full screen in a moment."), 5,
                                 MB::Information, MB::Ok | MB::Cancel, MB::Ok, MainWnd::GetMainWnd());
            answer(box.exec() == QDialog::Accepted ? QStringLiteral("accepted") : QStringLiteral("rejected"));
        });
        // The handlers above already refer to m_answer, though it is created only here. That works
        // because they read the member when a button is clicked, which is after the constructor
        // has finished.
        m_answer = new QLabel(QStringLiteral("Answer: -"));
        m_answer->setObjectName(QStringLiteral("answer"));
        col->addWidget(m_answer);
        auto* made = new QHBoxLayout;
        col->addLayout(made);
        QWidget* const parent = box;
        made->addWidget(BtnMaker::Make(QStringLiteral("Call"), parent, QStringLiteral("#DDE6FF"),
                                       QStringLiteral("#C8D6FF"), QStringLiteral("#648FFB"), 4));
        made->addWidget(BtnMaker::Make(QStringLiteral("Save"), parent, QStringLiteral("#E8F8EF"),
                                       QStringLiteral("#CFF0DC"), QStringLiteral("#2BC36B"), 12));
        made->addStretch();
        return box;
    }

    QGroupBox* menusGroup()
    {
        auto* box = new QGroupBox(QStringLiteral("Menus"));
        auto* row = new QHBoxLayout(box);

        // Both menus are children of the page and not of the group box. They are kept as members
        // because the handlers open them long after this method has returned.
        m_menu = new CustomMenuWidget(this);
        m_subMenu = new CustomMenuWidget(this);
        for (const QString& s : {QStringLiteral("0.5x"), QStringLiteral("1x"), QStringLiteral("2x")}) {
            AdvancedMenuItem* it
                = m_menu->addItem(s, iconFile(QStringLiteral("PlayBackUI"), QStringLiteral("checked.png")));
            it->setCheckable(true);
        }
        m_menu->setCheckedItem(nullptr);
        m_menu->addSeparator();
        m_menu->addCheckableItem(QStringLiteral("Motion"), true);
        m_menu->addCheckableItem(QStringLiteral("Person"), false);
        AdvancedMenuItem* locked = m_menu->addItem(QStringLiteral("Locked"));
        locked->setEnabled(false);
        m_subMenu->addCheckableItem(QStringLiteral("Vehicle"), false);
        m_subMenu->addCheckableItem(QStringLiteral("Pet"), false);
        // The submenu gets all its entries and its width before it is hung into m_menu, and m_menu
        // in turn is adjusted after its own last entry. A new entry belongs above the matching
        // adjustWidth() call.
        m_subMenu->adjustWidth();
        m_menu->addSubMenuItem(QStringLiteral("More types"), m_subMenu);
        m_menu->adjustWidth();
        // The two signals carry different things, an item and a text. The prefix "menu" or
        // "toggled" in the answer tells which one arrived; if one click sent both, the label would
        // keep the later.
        connect(m_menu, &CustomMenuWidget::itemClicked, this,
                [this](AdvancedMenuItem* it) { answer(QStringLiteral("menu ") + it->text()); });
        connect(m_menu, &CustomMenuWidget::itemClickedText, this,
                [this](const QString& t) { answer(QStringLiteral("toggled ") + t); });

        // The button starts with an empty handler because the real one needs the button's own
        // position, and the pointer exists only once action() has returned. The second connect()
        // then captures it by value.
        QPushButton* popup = action(row, QStringLiteral("Popup menu"), [] {});
        connect(popup, &QPushButton::clicked, this,
                [this, popup] { m_menu->showAt(popup->mapToGlobal(popup->rect().bottomLeft())); });

        m_toolMenu = new CustomMenu(this);
        m_toolMenu->addAction(QStringLiteral("Rename"));
        QAction* longAction
            = m_toolMenu->addAction(QStringLiteral("Remote configuration of the recorder in the server room"));
        // The tool tip repeats the whole caption, since the menu is limited to a width of 220
        // below.
        longAction->setToolTip(longAction->text());
        m_toolMenu->addAction(QStringLiteral("Refresh"));
        m_toolMenu->updateActionWith();
        m_toolMenu->setMaximumWidth(220);
        QPushButton* context = action(row, QStringLiteral("Tool-tip menu"), [] {});
        connect(context, &QPushButton::clicked, this,
                [this, context] { m_toolMenu->popup(context->mapToGlobal(context->rect().bottomLeft())); });
        row->addStretch();
        return box;
    }

    QGroupBox* labelsGroup()
    {
        auto* box = new QGroupBox(QStringLiteral("Labels"));
        auto* col = new QVBoxLayout(box);
        auto* eliding = new CustomLabel;
        eliding->setObjectName(QStringLiteral("customLabel"));
        eliding->setFixedWidth(160);
        eliding->setText(QStringLiteral("Front door camera on the second floor"));
        col->addWidget(eliding);
        auto* wrapping = new FunctionLabel;
        wrapping->setObjectName(QStringLiteral("functionLabel"));
        wrapping->setFixedSize(160, 60);
        wrapping->setText(QStringLiteral("Playback of recorded video by day"));
        // The selector names the class, so the background applies to this label and not to child
        // widgets of other types.
        wrapping->setStyleSheet(QStringLiteral("FunctionLabel{background:#F5F6F8;}"));
        col->addWidget(wrapping);
        auto* noMenu = new QLineEdit(QStringLiteral("no context menu here"));
        // installEventFilter() does not take ownership, so the page holds the filter in m_filter;
        // a local object would be gone when this method returns. Calling labelsGroup() again would
        // delete the filter that the first edit uses.
        m_filter.reset(new LineEditEventFilter);
        noMenu->installEventFilter(m_filter.get());
        col->addWidget(noMenu);
        return box;
    }

    QGroupBox* tabsGroup()
    {
        auto* box = new QGroupBox(QStringLiteral("Tab widget and edits"));
        auto* col = new QVBoxLayout(box);
        auto* tabs = new BtnTabWidget;
        tabs->setObjectName(QStringLiteral("btnTabWidget"));
        for (const QString& t :
             {QStringLiteral("Devices"), QStringLiteral("Views"), QStringLiteral("Carousel groups of the site")}) {
            auto* page = new QWidget;
            auto* pageLayout = new QVBoxLayout(page);
            auto* search = new SearchLineEdit;
            search->setPlaceholderText(QStringLiteral("Search ") + t.toLower());
            pageLayout->addWidget(search);
            pageLayout->addWidget(new QLabel(QStringLiteral("Page: ") + t));
            pageLayout->addStretch();
            // The second argument is built from the first three letters: "Devices" gives "tabDev"
            // and "Carousel groups of the site" gives "tabCar". Titles that begin with the same
            // three letters would get the same name.
            tabs->addTab(t, QStringLiteral("tab") + t.left(3), page, 100);
        }
        col->addWidget(tabs, 1);
        auto* user = new QLineEdit;
        user->setPlaceholderText(QStringLiteral("User name"));
        QvLogic::setMyFixedHeight(user, 32);
        new IConLineEdit(QString(), user, QStringLiteral("user.png"));
        col->addWidget(user);
        return box;
    }

    QGroupBox* loadingGroup()
    {
        auto* box = new QGroupBox(QStringLiteral("Loading pages"));
        auto* row = new QHBoxLayout(box);
        auto* plain = new LoadingPage(nullptr, false);
        plain->setStyleSheet(QStringLiteral("LoadingPage{background:#F5F6F8; border-radius: 6px;}"));
        auto* percent = new LoadingPage(nullptr, true);
        percent->setValue(42);
        // The timer is a child of the page it updates, so it is destroyed with it and cannot call
        // setValue() on a deleted widget.
        auto* timer = new QTimer(percent);
        // The lambda is mutable, so n lives on between ticks; it starts at the 42 set above. The
        // remainder keeps it within 0 to 100: 98 + 7 = 105 becomes 4. As 7 and 101 share no
        // factor, each value, 100 included, comes up once before the series repeats.
        connect(timer, &QTimer::timeout, percent, [percent, n = 42]() mutable {
            n = (n + 7) % 101;
            percent->setValue(n);
        });
        timer->start(500);
        row->addWidget(plain);
        row->addWidget(percent);
        return box;
    }

    QGroupBox* tableGroup()
    {
        auto* box = new QGroupBox(QStringLiteral("Table painters"));
        auto* col = new QVBoxLayout(box);
        col->addWidget(new TableSample);
        return box;
    }

    // The raw pointers do not own anything: Qt deletes these objects through their parents. Only
    // m_filter, which is created without a parent, is owned by the page.
    QLabel* m_answer = nullptr;
    CustomMenuWidget* m_menu = nullptr;
    CustomMenuWidget* m_subMenu = nullptr;
    CustomMenu* m_toolMenu = nullptr;
    std::unique_ptr<LineEditEventFilter> m_filter;
};

// Runs during static initialisation, before main(), so it may only store the function. The page is
// built when that function is called, as a widget cannot exist before the application object. The
// unnamed namespace lets other page files use the name reg too.
DemoPageRegistration reg(10, QStringLiteral("Controls"), [] { return new ControlsPage; });

} // namespace
