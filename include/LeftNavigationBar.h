#pragma once
// The vertical icon bar at the left of the main window; reports the page picked.
#include "qvcommonui_export.h"

#include <QFrame>
#include <QList>
#include <QPushButton>

class QLabel;
class QVBoxLayout;

class QVCOMMONUI_EXPORT LeftButton : public QPushButton {
    Q_OBJECT
public:
    LeftButton(const QString& text, const QString& iconName, QWidget* parent = nullptr);
    ~LeftButton() override;

    void setCheckedState(bool checked);
    bool isCheckedState() const;
    // The text sits over the foot of the button; it starts hidden.
    void hideText();
    void showText();
    void setShowColor(bool show);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_textLabel = nullptr;
    QPushButton* m_iconBtn = nullptr;
    bool m_checkedState = false;
    bool m_showColor = false;
};

class QVCOMMONUI_EXPORT LeftNavigationBar : public QFrame {
    Q_OBJECT
public:
    explicit LeftNavigationBar(QWidget* parent = nullptr);
    ~LeftNavigationBar() override;

    // Added buttons take the pages after the five fixed ones (6, 7, ...).
    void onAddBtn(const QString& text, const QString& iconName);
    void resetBtn();

Q_SIGNALS:
    void onJumpPage(const int& page);

private Q_SLOTS:
    void onChangeBar();

private:
    LeftButton* m_previewBtn = nullptr;
    LeftButton* m_imageLibraryBtn = nullptr;
    LeftButton* m_webPreviewBtn = nullptr;
    LeftButton* m_playBackBtn = nullptr;
    LeftButton* m_systemSettingsBtn = nullptr;
    LeftButton* m_pageBtn = nullptr;
    QList<LeftButton*> m_btns;
    QVBoxLayout* m_upperLayout = nullptr;
};
