#pragma once
#include "QvDefines.h"
#include "QvLogicGlobal.h"

// Base of the UI elements that the client drives through its tab and state machinery.
class QVLOGIC_EXPORT IClientUiElement {
public:
    virtual ~IClientUiElement();
    virtual void preSetTab(QV::TabType tab);
    virtual void preSetState(QV::StateType state);
    virtual void setTab(QV::TabType tab);
    virtual void setState(QV::StateType state);
    virtual void setMode(QV::ModeType mode);
    // owner: the client's object (QWidget first, IClientUiElement second), or null.
    virtual void init(QV::TabType tab, QV::StateType state, void* owner);
    virtual void unInit(void* param);
    virtual void setNotify(const QV::_NOTIFY_PARAM* param);
    virtual void setEvent(const __tagZtEventInfo* event, int a, int b);
    virtual void rightControl(int control);
    virtual void menu(int menu);
    virtual void restore();

    // Hands the record to the owner given to init().
    void notify(const QV::_NOTIFY_PARAM* param);

    QV::TabType tab() const { return m_tab; }
    QV::StateType state() const { return m_state; }
    QV::ModeType mode() const { return m_mode; }
    IClientUiElement* owner() const { return m_owner; }

protected:
    QV::TabType m_tab = QV::TAB_NONE;
    QV::StateType m_state = QV::STATE_NONE;
    QV::ModeType m_mode = QV::MODE_NONE;
    IClientUiElement* m_owner = nullptr;
};
