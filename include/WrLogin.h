#pragma once
// The login-page kit: the page base, styled controls, edit formatting, the remembered
// login ("wr_login.db") and the saved users ("wr_users.db"). Passwords to remember go to
// the desktop's secret store under the user name; both files hold their password
// fields empty.
#include "qvcommonui_export.h"

#include "logic/LoginPageID.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Base of the client's login pages: enables and disables the page's controls around a
// login attempt and shows its error.
class QVCOMMONUI_EXPORT WrLoginBase {
public:
    void OnWrLogout();

protected:
    explicit WrLoginBase(const LoginPageID& pageId);

    void DoProcessing();
    void DoLoginSuccess(const int& result);
    // The message shows only when pageId is this page's; the controls come back either way.
    void DoLoginFail(QString message, int pageId);
    void DoRefreshPage();

    // Filled in by the page: the first, second, third and sixth go on and off together,
    // the fifth shows the error.
    QWidget* m_pCtrl1 = nullptr;
    QWidget* m_pCtrl2 = nullptr;
    QWidget* m_pCtrl3 = nullptr;
    QWidget* m_pCtrl4 = nullptr;
    QLabel* m_pErrorLabel = nullptr;
    QWidget* m_pCtrl6 = nullptr;
    LoginPageID m_pageId;

private:
    void EnableCtrls(const bool& enable);
};

struct QVCOMMONUI_EXPORT WrCheckBox {
    static QCheckBox* Create(const QString& text, QWidget* parent);
};

struct QVCOMMONUI_EXPORT WrBtn {
    static QPushButton* CreateRedBtn(const QString& text, QWidget* parent);
    static QPushButton* CreateBlackBtn(const QString& text, QWidget* parent);
};

struct QVCOMMONUI_EXPORT WrLoginFormat {
    // Null edits are skipped; with a null parent each edit owns its validator.
    static void Format(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QWidget*& parent);
};

// The login files are read and written only as regular files (a link to one is followed);
// anything else at their path is warned about and left as it is. Each call waits at most
// 5 s for the secret store in all; a user name that is not valid text (a lone surrogate)
// never goes to the store, as the store would take it for another name. A call made while another kit call waits for
// the store runs, with the widgets' values at the time it was made, once that call ends, from the event loop. Calls
// keep the order they were made in: while earlier calls wait their turn, any new call goes behind them, also one made
// right after a call that returned, so after SaveUser(); SelectUser(0); the password edit is filled only later, once
// the save and the calls before it have run. A read of the same kind into the same widgets replaces such a waiting read
// (it goes behind the others); too many waiting reads are refused, warned; a call that writes always waits its turn.

// The remembered last login.
struct QVCOMMONUI_EXPORT WrAutoLogin {
    static void ReadParam(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox);
    // Writes nothing when the data folder cannot be made; a login file that cannot be
    // written is warned about and kept as it was.
    static void WriteParam(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox);
};

// One saved user, also the 132-byte unit of the saved-users file. The operations work on
// the file.
struct QVCOMMONUI_EXPORT UserLoginRecord {
    char userName[65]; // local 8-bit text, zero-terminated unless all 65 bytes are text
    char password[65]; // written empty; an earlier client's file may hold text here
    char rememberPassword; // 0 or 1
    char autoLogin; // 0 or 1

    // With the remember box checked, a user name whose local 8-bit form is longer than 64
    // bytes, or that is not valid text (a lone surrogate), is refused (warned): cut or
    // converted, it could equal another saved user's.
    static void SaveUser(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                         QCheckBox*& autoLoginBox);
    static void LoadUser(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                         QCheckBox*& autoLoginBox);
    // An index outside the list empties the password and unchecks both boxes.
    static void SelectUser(const int& index, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                           QCheckBox*& autoLoginBox);
    // An index outside the list leaves the file unchanged.
    static void DeleteUser(const int& index);
};

static_assert(sizeof(UserLoginRecord) == 132, "UserLoginRecord is the saved-users file's record");
