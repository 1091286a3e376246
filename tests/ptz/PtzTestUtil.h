#pragma once
// Answers the PTZ window's message boxes through the message-box seam, so no test waits for a click.
#include "QvMessageBox.h"
#include "controls/QvMessageBoxSeam.h"
#include "ptz/PtzTypes.h"
#include "ptz/VPtzWidgets.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

struct BoxAnswer {
    int shown = 0;
    QString text;
    QString title;
};

// The next QvMessageBox that runs gets answer (Yes/Ok accept, No/Cancel reject).
inline void answerNextBox(QvMessageBox::StandardButton answer, BoxAnswer* seen)
{
    QvMessageBoxSeam::setAnswerer([answer, seen](QvMessageBox* box) {
        QvMessageBoxSeam::setAnswerer({}); // this box only
        ++seen->shown;
        if (auto* t = box->findChild<QLabel*>(QStringLiteral("text")))
            seen->text = t->text();
        if (auto* t = box->findChild<QLabel*>(QStringLiteral("title")))
            seen->title = t->text();
        const bool accept = answer == QvMessageBox::Yes || answer == QvMessageBox::Ok;
        if (accept)
            box->accept();
        else
            box->reject();
    });
}

#include <QHash>
#include <QTranslator>

// Translates the given (context, source) pairs; every other text stays as it is.
class TextTranslator : public QTranslator {
public:
    void add(const char* context, const char* source, const QString& text)
    {
        m_texts.insert(QByteArray(context) + '\n' + source, text);
    }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return m_texts.value(QByteArray(context) + '\n' + source);
    }
    bool isEmpty() const override { return false; }

private:
    QHash<QByteArray, QString> m_texts;
};

// One row of the preset table.
inline PresetData ptzPreset(int number, const QString& name, bool set, bool special = false, int devType = 201)
{
    PresetData d;
    d.number = number;
    d.name = name;
    d.isSet = set;
    d.isSpecial = special;
    d.devType = devType;
    return d;
}

// The speed slider the preset and cruise views read (1..10, at 5), made afresh for each test.
struct TestSpeedSlider {
    void reset()
    {
        QWidget* none = nullptr;
        owner = std::make_unique<VPtzSlider>(1, 10, 5, none);
        slider = owner.get();
    }
    std::unique_ptr<VPtzSlider> owner;
    VPtzSlider* slider = nullptr; // the views take it by reference
};
