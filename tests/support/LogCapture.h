#pragma once
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Captures debug output for the life of the object, so a test can assert the lines
// the library writes. Thread-safe; nests (the previous handler is restored).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& text) const; // some line contains text
    int count(const QString& text) const; // lines that contain text
    bool hasLine(const QString& line) const; // some line equals line
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg);

    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    LogCapture* m_outer = nullptr;
};
