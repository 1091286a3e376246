#pragma once
// The one-second tick of the elapsed-time badges. The seconds shown follow the clock, not
// the number of ticks, so a busy GUI thread that delays or merges ticks causes no drift.
#include <QColor>
#include <QTimer>
#include <functional>

class QPainter;

class ElapsedTicker : public QTimer {
public:
    static constexpr int TickMs = 1000;

    explicit ElapsedTicker(QObject* parent);

    // Each of these does nothing while the ticker runs.
    void startCount(int& seconds);
    void resumeCount(int seconds);

    void stopCount();
    // Brings seconds up to the time really passed; the first tick of a count shows the badge.
    void tick(QWidget* badge, int& seconds, QString& text) const;

    static QString format(int seconds);
    // The badge's frame, then what draw paints (the dot or picture), then the text.
    static void paint(QWidget* badge, const QColor& background, const QColor& border, int borderWidth,
                      const QColor& textColor, const QString& text, const std::function<void(QPainter&)>& draw);

private:
    qint64 m_since = 0; // clock reading when the count last (re)started
    int m_before = 0; // seconds counted before that
};
