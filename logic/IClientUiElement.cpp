#include "logic/IClientUiElement.h"

#include <QObject>

IClientUiElement::~IClientUiElement() = default;
void IClientUiElement::preSetTab(QV::TabType) { }
void IClientUiElement::preSetState(QV::StateType) { }
void IClientUiElement::setTab(QV::TabType tab) { m_tab = tab; }
void IClientUiElement::setState(QV::StateType state) { m_state = state; }
void IClientUiElement::setMode(QV::ModeType mode) { m_mode = mode; }

void IClientUiElement::init(QV::TabType tab, QV::StateType state, void* owner)
{
    setTab(tab);
    setState(state);
    // The client passes its owner as a pointer to the start of its object, a QWidget
    // first and an IClientUiElement second, so reach the second base through the first.
    m_owner = owner ? dynamic_cast<IClientUiElement*>(static_cast<QObject*>(owner)) : nullptr;
}

void IClientUiElement::unInit(void*) { }
void IClientUiElement::setNotify(const QV::_NOTIFY_PARAM*) { }
void IClientUiElement::setEvent(const __tagZtEventInfo*, int, int) { }
void IClientUiElement::rightControl(int) { }
void IClientUiElement::menu(int) { }
void IClientUiElement::restore() { }

void IClientUiElement::notify(const QV::_NOTIFY_PARAM* param)
{
    if (m_owner && param)
        m_owner->setNotify(param);
}
