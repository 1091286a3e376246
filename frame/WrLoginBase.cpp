/*
 * Locks and unlocks the controls of a login page around a login attempt, and builds the styled
 * widgets such pages use. DoProcessing disables the controls; success, failure and a page refresh
 * each enable them again, so an attempt has to end in one of these or the page stays locked.
 * Buttons and check boxes take their colours from the skin manager once, when they are made, so a
 * later change of skin does not reach them by itself.
 */
#include "WrLogin.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
constexpr int kBtnWidth = 100;
constexpr int kBtnHeight = 32;
constexpr int kMaxEditChars = 64;

QPushButton* createLoginBtn(const QString& text, QWidget* parent, const QString& background)
{
    auto* btn = new QPushButton(text, parent);
    btn->setStyleSheet(QStringLiteral("border-radius:0px; background:%1; color:%2;font-size:12px;")
                           .arg(background, qvSkinMgr()->oneLevelTextColor()));
    QvLogic::setMyFixedSize(btn, kBtnWidth, kBtnHeight);
    btn->setCursor(Qt::PointingHandCursor);
    return btn;
}
} // namespace

WrLoginBase::WrLoginBase(const LoginPageID& pageId)
    : m_pageId(pageId)
{ }

void WrLoginBase::OnWrLogout() { }

void WrLoginBase::DoProcessing() { EnableCtrls(false); }

void WrLoginBase::DoLoginSuccess(const int&) { EnableCtrls(true); }

void WrLoginBase::DoLoginFail(QString message, int pageId)
{
    // Comes before the page test, so a failure meant for another page still unlocks this one; only
    // the message is held back.
    EnableCtrls(true);
    if (pageId != int(m_pageId) || !m_pErrorLabel)
        return;
    // The text is cut to the width of the label's parent, or of the label itself when it has none,
    // and ends in an ellipsis if it is longer.
    const QWidget* area = m_pErrorLabel->parentWidget() ? m_pErrorLabel->parentWidget() : m_pErrorLabel;
    m_pErrorLabel->setText(QFontMetrics(m_pErrorLabel->font()).elidedText(message, Qt::ElideRight, area->width()));
}

void WrLoginBase::DoRefreshPage()
{
    EnableCtrls(true);
    if (m_pErrorLabel)
        m_pErrorLabel->clear();
}

void WrLoginBase::EnableCtrls(const bool& enable)
{
    // A null pointer is skipped, so a page need not have all four controls.
    for (QWidget* w : {m_pCtrl1, m_pCtrl2, m_pCtrl3, m_pCtrl6})
        if (w)
            w->setEnabled(enable);
}

QCheckBox* WrCheckBox::Create(const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setToolTip(text);
    box->setStyleSheet(qvSkinMgr()->patchSkinPaths(
        QStringLiteral("QCheckBox { color: %1; font-size:12px;}QCheckBox::indicator:unchecked{image:url(./skin/client/"
                       "default/CommonUI/wr_radio.png);}QCheckBox::indicator:checked{image:url(./skin/client/"
                       "custom_color/red/wr_radio_sel.png);}")
            .arg(qvSkinMgr()->oneLevelTextColor())));
    return box;
}

QPushButton* WrBtn::CreateRedBtn(const QString& text, QWidget* parent)
{
    return createLoginBtn(text, parent, qvSkinMgr()->p2pRedColor());
}

QPushButton* WrBtn::CreateBlackBtn(const QString& text, QWidget* parent)
{
    return createLoginBtn(text, parent, qvSkinMgr()->p2pBlackColor());
}

void WrLoginFormat::Format(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QWidget*& parent)
{
    // With the limit at 64, a 65th character is refused as it is typed, while an empty edit counts
    // as unfinished input and can still be cleared.
    const QRegularExpression pattern(QStringLiteral("^.{1,%1}$").arg(kMaxEditChars));
    // Without a parent the edit owns its validator; a setValidator call leaves ownership alone.
    if (userEdit) {
        userEdit->setValidator(new QRegularExpressionValidator(pattern, parent ? parent : userEdit));
        userEdit->setPlaceholderText(QStringLiteral("User Name"));
    }
    if (passwordEdit) {
        passwordEdit->setValidator(new QRegularExpressionValidator(pattern, parent ? parent : passwordEdit));
        passwordEdit->setPlaceholderText(QStringLiteral("Password"));
        passwordEdit->setEchoMode(QLineEdit::Password);
    }
}
