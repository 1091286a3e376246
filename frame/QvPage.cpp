#include "QvPage.h"

QvPage::QvPage(QWidget* parent)
    : QFrame(parent)
{
    // The record type's own flag defaults are not the page's.
    m_pageData.flag1 = m_pageData.flag2 = m_pageData.flag3 = m_pageData.flag4 = m_pageData.flag5 = false;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QvPage::~QvPage() = default;

QV::_PageData* QvPage::pageData() { return &m_pageData; }

void QvPage::setPageType(QV::PageType type) { m_pageData.type = type; }
