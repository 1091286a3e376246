#include "tests/support/LogCapture.h"

#include <QMutexLocker>
#include <atomic>

namespace {
std::atomic<LogCapture*> g_current {nullptr};
}

LogCapture::LogCapture()
{
    m_outer = g_current.exchange(this);
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_current.store(m_outer);
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (LogCapture* c = g_current.load()) {
        QMutexLocker lock(&c->m_mutex);
        c->m_lines.append(msg);
        QtMessageHandler prev = c->m_previous;
        lock.unlock();
        if (type >= QtWarningMsg && prev)
            prev(type, ctx, msg);
    }
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

bool LogCapture::contains(const QString& text) const { return count(text) > 0; }

int LogCapture::count(const QString& text) const
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (const QString& l : m_lines)
        if (l.contains(text))
            ++n;
    return n;
}

bool LogCapture::hasLine(const QString& line) const
{
    QMutexLocker lock(&m_mutex);
    return m_lines.contains(line);
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}
