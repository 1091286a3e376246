#pragma once
#include "qvcommonui_export.h"

#include "logic/IClientUiElement.h"
#include "logic/QvDefines.h"

#include <QFrame>

// Base frame of the client's pages; its record lives, at one address, as long as the page.
class QVCOMMONUI_EXPORT QvPage : public QFrame, public IClientUiElement {
    Q_OBJECT
public:
    explicit QvPage(QWidget* parent = nullptr);
    ~QvPage() override;

    QV::_PageData* pageData();
    void setPageType(QV::PageType type);

private:
    QV::_PageData m_pageData;
};
