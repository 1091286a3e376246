/*
 * A line edit with a clear and a search button at its right end, and a button that puts itself at
 * the left end of a line edit. The buttons sit in a layout set on the edit itself. A widget can
 * have just one layout, so the left-hand button joins an existing one instead of setting its own.
 * The clear button follows the text through textChanged and is shown only while there is more than
 * white space.
 */
#include "SearchLineEdit.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QHBoxLayout>
#include <QLayout>

namespace {
constexpr int kEditButtonSize = 20; // the clear and the search button
constexpr int kEditWidth = 280;
constexpr int kEditMinHeight = 36;
constexpr int kIconButtonSize = 30;
} // namespace

SearchLineEdit::SearchLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    const SkinMgr* skin = qvSkinMgr();
    // The box's size scales with the buttons it holds; at factor 1 the sheet reads as it always did.
    const QString size = QStringLiteral("SearchLineEdit{ width: %1px; min-height: %2px;")
                             .arg(QvLogic::scaled(kEditWidth))
                             .arg(QvLogic::scaled(kEditMinHeight));
    // The size part has its own %1 and %2 filled in before the rest is appended, so the numbers
    // start afresh here: %1 is the focus colour, %2 the text colour, %3 the background. Joining
    // the texts before filling in the sizes would mix up the two sets.
    setStyleSheet((size
                   + QStringLiteral("background: %3;border-radius: 6px; "
                                    "font-size: 14px; font-weight: 400; color: %2; line-height: 14px;}"
                                    "SearchLineEdit:focus{background: %3;border-radius: 6px;border: 1px solid "
                                    "%1;font-size: 14px;font-weight: 400;color: %1;line-height: 14px;}"))
                      .arg(skin->lineEditFocusSolidColor())
                      .arg(skin->thirdLevelTextColor())
                      .arg(skin->lineEditColor()));

    m_clearBtn = new QPushButton;
    m_clearBtn->setObjectName(QStringLiteral("clearBtn"));
    QvLogic::setMyFixedSize(m_clearBtn, kEditButtonSize, kEditButtonSize);
    m_clearBtn->setStyleSheet(skin->patchSkinPaths(
        QStringLiteral("border:none;background:transparent;image:url(./skin/client/default/CommonUI/close_act.png);")));
    // The edit starts empty and checkText runs only on a change, so the first state is set by
    // hand.
    m_clearBtn->hide();
    // Clearing changes the text, which brings checkText round to hide the button again.
    connect(m_clearBtn, &QPushButton::clicked, this, &QLineEdit::clear);

    m_searchBtn = new QPushButton;
    m_searchBtn->setObjectName(QStringLiteral("searchBtn"));
    QvLogic::setMyFixedSize(m_searchBtn, kEditButtonSize, kEditButtonSize);
    m_searchBtn->setStyleSheet(skin->patchSkinPaths(QStringLiteral(
        "border:none;background:transparent;image:url(./skin/client/default/CommonUI/search_act.png);")));

    connect(this, &QLineEdit::textChanged, this, &SearchLineEdit::checkText);

    auto* layout = new QHBoxLayout;
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 5, 0, 5);
    layout->addStretch();
    layout->addWidget(m_clearBtn, 0, Qt::AlignVCenter);
    layout->addWidget(m_searchBtn, 0, Qt::AlignVCenter);
    // This also makes the edit the parent, and so the owner, of both buttons, which were created
    // without one.
    setLayout(layout);

    setTextMargins(5, 0, 0, 0);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

SearchLineEdit::~SearchLineEdit() = default;

void SearchLineEdit::focusOutEvent(QFocusEvent* event) { QLineEdit::focusOutEvent(event); }

// Three spaces count as empty here, but they stay in the edit's text.
void SearchLineEdit::checkText(QString text) { m_clearBtn->setVisible(!text.trimmed().isEmpty()); }

IConLineEdit::IConLineEdit(const QString& text, QLineEdit* lineEdit, const QString& iconFile)
    : QPushButton(text, lineEdit)
{
    QvLogic::setMyFixedSize(this, kIconButtonSize, kIconButtonSize);
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
    setText(text);
    setCursor(Qt::PointingHandCursor);

    // Without an edit the button has no parent and is left for the caller to place and delete.
    if (lineEdit) {
        placeInLineEdit(lineEdit);
        // Typed text starts right of the button, at whatever scale it was sized.
        lineEdit->setTextMargins(maximumWidth(), 1, 1, 1);
    }

    // The leading dot limits the rule to this very class; a subclass would not get the picture.
    setStyleSheet(qvSkinMgr()->patchSkinPaths(
        QStringLiteral(".IConLineEdit{border-image: url(./skin/client/default/CommonUI/%1);}").arg(iconFile)));
}

IConLineEdit::~IConLineEdit() = default;

void IConLineEdit::placeInLineEdit(QLineEdit* lineEdit)
{
    QLayout* existing = lineEdit->layout();
    if (!existing) {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addStretch();
        layout->addWidget(this);
        // Turned round, the stretch added first lies on the right and the button on the left.
        layout->setDirection(QBoxLayout::RightToLeft);
        lineEdit->setLayout(layout);
        return;
    }
    // The edit's own layout stays; the button joins it at the left end.
    auto* box = qobject_cast<QBoxLayout*>(existing);
    // The left end is index 0 in a left-to-right box but the last place in a right-to-left one.
    // Any other layout is left alone, and the button is put at (1, 1) by hand.
    if (box && box->direction() == QBoxLayout::LeftToRight)
        box->insertWidget(0, this);
    else if (box && box->direction() == QBoxLayout::RightToLeft)
        box->addWidget(this);
    else
        move(1, 1);
}
