// The application frame: a login page from the kit over a scratch data folder, the main
// tab bar folding its tabs, the home tiles, the navigation bar and the idle notice.
#include "demo/DemoPages.h"

#include "HomePageBtn.h"
#include "LeftNavigationBar.h"
#include "TabBtnWidget.h"
#include "UserActivityMonitor.h"
#include "WrLogin.h"
#include "frame/LoginFileFormat.h"

#include "logic/AppdataPath.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

// Used both as the timer's interval and, divided by 1000, in the label's text, so the two cannot
// drift apart.
constexpr int kDemoIdleMs = 10000;

// The kit writes below the application-data folder; the demo points it at a scratch
// folder only for its own calls, so the other pages keep theirs.
class ScratchData {
public:
    // Swaps the process-wide path, makes the call and puts the old path back. The call has to
    // finish its file work before it returns; anything it leaves for later would use the restored
    // path. A nested run() is fine, since the inner one restores the scratch path.
    void run(const std::function<void()>& call)
    {
        const QString previous = AppdataPath::GetPath(false);
        AppdataPath::SetPath(m_dir.path());
        call();
        AppdataPath::SetPath(previous);
    }
    // Takes the path straight from the folder, so it can be used outside run().
    QString file(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private:
    // The folder is deleted together with this object, so saved files last only as long as the
    // login demo that owns it.
    QTemporaryDir m_dir;
};

// Writes 16 bytes to a line after a four-digit hexadecimal offset. For 20 bytes there are two
// lines, 0000 with 16 bytes and 0010 with the remaining 4, as mid() stops at the end of the data.
// Only empty input leaves out empty.
QString hexDump(const QByteArray& bytes)
{
    QString out;
    for (qsizetype i = 0; i < bytes.size(); i += 16) {
        out += QStringLiteral("%1  ").arg(i, 4, 16, QLatin1Char('0'));
        out += QString::fromLatin1(bytes.mid(i, 16).toHex(' ')) + QLatin1Char('\n');
    }
    return out.isEmpty() ? QStringLiteral("(empty)\n") : out;
}

// Combines a visible group box with the kit's login logic. The kit calls take their values from
// the edits and check boxes and write files in the scratch folder; refresh() then reads those
// files back and shows them. Each kit call that touches the files goes through m_data.run().
class LoginDemo : public QGroupBox, public WrLoginBase {
public:
    LoginDemo()
        : QGroupBox(QStringLiteral("Login page (passwords go to the desktop's secret store)"))
        , WrLoginBase(LOGIN_PAGE_LOCAL)
    {
        m_user = new QLineEdit;
        m_password = new QLineEdit;
        QWidget* self = this;
        WrLoginFormat::Format(m_user, m_password, self);
        m_remember = WrCheckBox::Create(QStringLiteral("Remember password"), this);
        m_autoLogin = WrCheckBox::Create(QStringLiteral("Auto login"), this);
        m_users = new QComboBox;
        QPushButton* login = WrBtn::CreateRedBtn(QStringLiteral("Login"), this);
        QPushButton* save = WrBtn::CreateBlackBtn(QStringLiteral("Save user"), this);
        QPushButton* remove = WrBtn::CreateBlackBtn(QStringLiteral("Delete user"), this);
        m_error = new QLabel;
        m_files = new QPlainTextEdit;
        m_files->setReadOnly(true);
        m_files->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_files->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 8));
        // These inherited pointers are set before the handlers are connected, so the page's
        // widgets are in place by the time DoProcessing() or DoLoginFail() can be called.
        m_pCtrl1 = m_user;
        m_pCtrl2 = m_password;
        m_pCtrl3 = login;
        m_pErrorLabel = m_error;
        m_pCtrl6 = save;

        // The layout belongs to the group box, so adding the widgets that were created without a
        // parent makes them its children.
        auto* form = new QGridLayout(this);
        form->addWidget(m_user, 0, 0, 1, 2);
        form->addWidget(m_password, 1, 0, 1, 2);
        form->addWidget(m_remember, 2, 0);
        form->addWidget(m_autoLogin, 2, 1);
        form->addWidget(m_users, 3, 0, 1, 2);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(login);
        buttons->addWidget(save);
        buttons->addWidget(remove);
        form->addLayout(buttons, 4, 0, 1, 2);
        form->addWidget(m_error, 5, 0, 1, 2);
        form->addWidget(m_files, 6, 0, 1, 2);

        // Both files are written within one run(), so they go to the same folder. refresh() can
        // stay outside, because it opens the files by their full paths.
        connect(save, &QPushButton::clicked, this, [this] {
            m_data.run([this] {
                UserLoginRecord::SaveUser(m_user, m_password, m_remember, m_autoLogin);
                WrAutoLogin::WriteParam(m_user, m_password, m_remember);
            });
            refresh();
        });
        connect(remove, &QPushButton::clicked, this, [this] {
            // The combo box has one entry for each stored record, in file order, so its index is
            // also the record's index. It is -1 when there is no entry.
            const int index = m_users->currentIndex();
            m_data.run([index] { UserLoginRecord::DeleteUser(index); });
            refresh();
        });
        // The activated signal comes only from a choice by the user. Refilling the list in
        // refresh() therefore does not overwrite what is in the edits.
        connect(m_users, &QComboBox::activated, this, [this](int index) {
            m_user->setText(m_users->itemText(index));
            m_data.run([this, index] { UserLoginRecord::SelectUser(index, m_password, m_remember, m_autoLogin); });
        });
        // The demo has no server: every attempt fails after a moment.
        connect(login, &QPushButton::clicked, this, [this] {
            DoProcessing();
            // The page is the context object, so the delayed call is dropped if the page is closed
            // within the 800 ms.
            QTimer::singleShot(800, this, [this] {
                DoLoginFail(QStringLiteral("The demo has no server to log in to; the login is saved as remembered"),
                            LOGIN_PAGE_LOCAL);
                // The parameters are written although the attempt has failed, and the dump is
                // refreshed so that the new content can be seen.
                m_data.run([this] { WrAutoLogin::WriteParam(m_user, m_password, m_remember); });
                refresh();
            });
        });

        // Two saved users to start from; their passwords are in the secret store only.
        for (const char* name : {"alice", "bob"}) {
            // SaveUser() is handed widgets and not strings, so each sample user is put into the
            // form first. Auto login is left as it was created.
            m_user->setText(QLatin1String(name));
            m_password->setText(QStringLiteral("demo-") + QLatin1String(name));
            m_remember->setChecked(true);
            m_data.run([this] { UserLoginRecord::SaveUser(m_user, m_password, m_remember, m_autoLogin); });
        }
        // After the loop the form still holds "bob", so that is the user written here. Reading
        // back into the same widgets takes the values through the file once, and refresh() comes
        // last because it needs both files to be there.
        m_data.run([this] { WrAutoLogin::WriteParam(m_user, m_password, m_remember); });
        m_data.run([this] { WrAutoLogin::ReadParam(m_user, m_password, m_remember); });
        refresh();
    }

private:
    // Rebuilds the user list and the dump from the files, keeping no copy in memory. Clearing the
    // list first avoids duplicates; the first entry then becomes the current one.
    void refresh()
    {
        m_users->clear();
        QFile users(m_data.file("wr_users.db"));
        QFile login(m_data.file("wr_login.db"));
        // A file that cannot be opened counts as empty: no users are listed from it and its dump
        // reads "(empty)".
        const QByteArray usersBytes = users.open(QIODevice::ReadOnly) ? users.readAll() : QByteArray();
        const QByteArray loginBytes = login.open(QIODevice::ReadOnly) ? login.readAll() : QByteArray();
        for (const UserLoginRecord& r : LoginFileFormat::parseUsers(usersBytes)) {
            const QString name = LoginFileFormat::decodeField(r.userName);
            // A record without a name still gets an entry. Skipping it would shift the later ones,
            // and the index passed to DeleteUser() or SelectUser() would point to the wrong
            // record.
            m_users->addItem(name.isEmpty() ? QStringLiteral("(not remembered)") : name);
        }
        const QString typed = m_password->text();
        // The test for empty text comes first because contains() is true for an empty array. The
        // UTF-16 form takes two bytes for each code unit, hence size() * 2: five plain letters are
        // looked for as 10 bytes.
        const bool clean = typed.isEmpty()
            || (!usersBytes.contains(typed.toLocal8Bit())
                && !loginBytes.contains(QByteArray(reinterpret_cast<const char*>(typed.utf16()), typed.size() * 2)));
        // Each arg() fills the lowest marker left, so the order of the chain has to follow the
        // numbers. The dumps hold no percent sign and cannot add markers of their own.
        m_files->setPlainText(QStringLiteral("wr_users.db (%1 bytes, scrambled)\n%2\nwr_login.db (%3 bytes)\n%4\n%5")
                                  .arg(usersBytes.size())
                                  .arg(hexDump(usersBytes))
                                  .arg(loginBytes.size())
                                  .arg(hexDump(loginBytes),
                                       clean ? QStringLiteral("The files hold no password.")
                                             : QStringLiteral("A password is in the files!")));
    }

    ScratchData m_data;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_remember = nullptr;
    QCheckBox* m_autoLogin = nullptr;
    QComboBox* m_users = nullptr;
    QLabel* m_error = nullptr;
    QPlainTextEdit* m_files = nullptr;
};

// Builds a bar with one fixed home tab and six tabs that can be closed, and a slider that sets the
// bar's width. The bar is the context of the connections, so they end with it.
QWidget* tabBarDemo()
{
    auto* box = new QGroupBox(QStringLiteral("Main tab bar (narrow it: the oldest tabs fold into the menu)"));
    auto* layout = new QVBoxLayout(box);
    auto* bar = new TabBtnWidget;
    auto* home = new QPushButton(QStringLiteral("Home"));
    home->setCheckable(true);
    // Sizes in design pixels, as the client gives them: the library scales its own alike.
    QvLogic::setMyFixedSize(home, 80, 36);
    bar->addMainTabBtn(home);
    QObject::connect(home, &QPushButton::clicked, bar, [bar] { bar->checkedMainTabBtn(); });
    const QStringList titles = {QStringLiteral("Live view"),    QStringLiteral("Playback"), QStringLiteral("Devices"),
                                QStringLiteral("Event search"), QStringLiteral("Settings"), QStringLiteral("Export")};
    for (const QString& title : titles) {
        auto* tab = new HomePageMenuBtn(title, QStringLiteral("tabIcon"), bar);
        bar->insertTabBtn(tab);
        QObject::connect(tab, &HomePageMenuBtn::clicked, bar, [bar, tab] { bar->checkedTabBtn(tab); });
        // The tab is taken out of the bar first and deleted only when control is back in the event
        // loop. It is the sender of this signal, so deleting it here would destroy it while its
        // own code is still running.
        QObject::connect(tab, &HomePageMenuBtn::closeMenu, bar, [bar, tab] {
            bar->removeTabBtn(tab);
            tab->deleteLater();
        });
    }
    // setStyleSheet() replaces the whole sheet, so the existing text is put in front of the added
    // rules; without it the bar's own rules would be lost.
    bar->setStyleSheet(bar->styleSheet()
                       + QStringLiteral("QPushButton#tabIcon{background:#DDE6FF;border-radius:4px;}"
                                        "QPushButton#closeBtn{background:#8C9BB5;border-radius:10px;}"));
    QvLogic::setMyFixedHeight(bar, 40);
    auto* width = new QSlider(Qt::Horizontal);
    width->setRange(300, 1100);
    width->setValue(620);
    // The first width is set by hand, as the slider got its value before the connection was made
    // and that change never reached the bar. The slider counts in design pixels too, from 300 to
    // 1100.
    QvLogic::setMyFixedWidth(bar, width->value());
    QObject::connect(width, &QSlider::valueChanged, bar, [bar](int w) { QvLogic::setMyFixedWidth(bar, w); });
    layout->addWidget(bar);
    layout->addWidget(width);
    return box;
}

// Collects one style rule for each tile while the tiles are created and sets them on the box in
// one go. The second string of each pair is both the label's name in the rule and the picture's
// file name, so the two have to match.
QWidget* tilesDemo()
{
    auto* box = new QGroupBox(QStringLiteral("Home tiles"));
    auto* grid = new QGridLayout(box);
    // Each tile's icon label is named for its picture, which the client's style sheet sets.
    const QList<QPair<QString, QString>> functions
        = {{QStringLiteral("Live View"), QStringLiteral("home_live")},
           {QStringLiteral("Remote Playback"), QStringLiteral("home_playback")},
           {QStringLiteral("Device Management"), QStringLiteral("home_devices")}};
    const QList<QPair<QString, QString>> basics
        = {{QStringLiteral("Local configuration"), QStringLiteral("home_settings")},
           {QStringLiteral("User management"), QStringLiteral("home_users")},
           {QStringLiteral("Log search with a long caption that is cut"), QStringLiteral("home_logs")}};
    QString sheet;
    for (int i = 0; i < functions.size(); ++i) {
        // The three function tiles fill columns 0 to 2 of the first row. The basic tiles below
        // take a row each, 1 + i, and span the same three columns; a fourth function tile would
        // need a wider span there.
        grid->addWidget(new HomePageFunctionBtn(functions.at(i).first, functions.at(i).second), 0, i);
        sheet += QStringLiteral("QLabel#%1{background:#648FFB;border-radius:12px;"
                                "image:url(./skin/client/default/HomePage/%1.png);}")
                     .arg(functions.at(i).second);
    }
    for (int i = 0; i < basics.size(); ++i) {
        grid->addWidget(new HomePageBasicBtn(basics.at(i).first, basics.at(i).second), 1 + i, 0, 1, 3);
        sheet += QStringLiteral("QLabel#%1{background:#2BC36B;border-radius:6px;"
                                "image:url(./skin/client/default/HomePage/%1.png);}")
                     .arg(basics.at(i).second);
    }
    // The rules contain paths that begin with "./skin", which would otherwise depend on the
    // working directory, so the sheet goes through patchSkinPaths() before it is set.
    box->setStyleSheet(qvSkinMgr()->patchSkinPaths(sheet));
    // findChildren() sees the tiles because adding them to the grid made them children of the box,
    // so these loops have to come after the ones that create them.
    for (auto* tile : box->findChildren<HomePageFunctionBtn*>())
        tile->setMinimumSize(QvLogic::scaled(170), QvLogic::scaled(170));
    for (auto* tile : box->findChildren<HomePageBasicBtn*>())
        tile->setMinimumSize(QvLogic::scaled(250), QvLogic::scaled(44));
    return box;
}

QWidget* navigationDemo()
{
    auto* box = new QGroupBox(QStringLiteral("Navigation and idle notice"));
    auto* layout = new QHBoxLayout(box);
    // The setting is made before the bar is created. It belongs to the shared parameters, and this
    // function does not set it back.
    qvParamsMgr()->setShowWebLiveAndPlayback(true);
    auto* nav = new LeftNavigationBar;
    nav->onAddBtn(QStringLiteral("Alarms"), QStringLiteral("alarmBtn"));
    QString icons;
    const QList<QPair<QString, QString>> navIcons = {{QStringLiteral("liveBtn"), QStringLiteral("nav_live")},
                                                     {QStringLiteral("imageLibraryBtn"), QStringLiteral("nav_images")},
                                                     {QStringLiteral("RemoteBtn"), QStringLiteral("nav_playback")},
                                                     {QStringLiteral("systemBtn"), QStringLiteral("nav_settings")},
                                                     {QStringLiteral("alarmBtn"), QStringLiteral("nav_alarms")}};
    // Each pair holds a button's object name and its picture: "liveBtn" gets the image
    // nav_live.png. The name "alarmBtn" has to be the one passed to onAddBtn() above.
    for (const auto& icon : navIcons)
        icons += QStringLiteral("QPushButton#%1{image:url(./skin/client/default/LeftNavigation/%2.png);}")
                     .arg(icon.first, icon.second);
    // The order of the rules matters: the attribute selector and the :checked state weigh the
    // same, so the later one wins and a checked button turns blue. The icon rules set only the
    // image and leave these backgrounds in force.
    nav->setStyleSheet(qvSkinMgr()->patchSkinPaths(
        QStringLiteral("LeftNavigationBar{background:#2E3035;}"
                       "QPushButton{background:transparent;border:none;}"
                       "QPushButton[checkable=\"true\"]{background:#55585E;border-radius:6px;}"
                       "QPushButton:checked{background:#648FFB;}")
        + icons));
    QvLogic::setMyFixedWidth(nav, 60);
    auto* right = new QVBoxLayout;
    auto* page = new QLabel(QStringLiteral("Page 1"));
    QObject::connect(nav, &LeftNavigationBar::onJumpPage, page,
                     [page](const int& n) { page->setText(QStringLiteral("Page %1").arg(n)); });
    auto* idle = new QLabel;
    auto* monitor = new UserActivityMonitor(box);
    // Installed on the application object, the monitor sees input to the other pages and windows
    // as well, not just to this box. The box owns it, and Qt drops a filter that is destroyed.
    qApp->installEventFilter(monitor);
    // The timer is looked up among the monitor's children. If there is none, the block is skipped
    // and the monitor keeps its own timing.
    if (auto* timer = monitor->findChild<QTimer*>()) {
        timer->setInterval(kDemoIdleMs); // 20 minutes in the client
        timer->start();
    }
    // Reads the shared idle flag each time it is called. The seconds in the text come from the
    // constant and are not measured.
    const auto showIdle = [idle] {
        idle->setText(qvParamsMgr()->isUserIdleFor30Minutes()
                          ? QStringLiteral("Idle: no input for %1 s").arg(kDemoIdleMs / 1000)
                          : QStringLiteral("Active (idle after %1 s without input)").arg(kDemoIdleMs / 1000));
    };
    // The flag is polled, so the label follows a change within about 250 ms. The direct call of
    // showIdle() below fills the label at once, as it would otherwise stay blank until the first
    // tick.
    auto* poll = new QTimer(box);
    QObject::connect(poll, &QTimer::timeout, idle, showIdle);
    poll->start(250);
    showIdle();
    right->addWidget(page);
    right->addWidget(idle);
    right->addStretch();
    layout->addWidget(nav);
    layout->addLayout(right);
    box->setMinimumHeight(QvLogic::scaled(380));
    return box;
}

// The login demo takes column 0 over both rows. The tab bar spans the other two columns, with the
// tiles and the navigation beneath it.
class FramePage : public QWidget {
public:
    FramePage()
    {
        auto* grid = new QGridLayout(this);
        grid->addWidget(new LoginDemo, 0, 0, 2, 1);
        grid->addWidget(tabBarDemo(), 0, 1, 1, 2);
        grid->addWidget(tilesDemo(), 1, 1);
        grid->addWidget(navigationDemo(), 1, 2);
        // Spare width is split two to three between the first two columns; column 2 keeps stretch
        // 0.
        grid->setColumnStretch(0, 2);
        grid->setColumnStretch(1, 3);
    }
};

// Only the function is stored at start-up. The sample users are saved when it is called, because
// the LoginDemo constructor does that.
DemoPageRegistration reg(50, QStringLiteral("Frame"), [] { return new FramePage; });

} // namespace
