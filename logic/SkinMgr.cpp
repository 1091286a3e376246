#include "logic/SkinMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcSkin, "qvlogic.skin")

SkinMgr::SkinMgr() { resetColors(); }
SkinMgr::~SkinMgr() = default;

#define QV_SKIN_DEFINE_GETTER(name, value)                                                                             \
    QString SkinMgr::name() const { return color(QStringLiteral(#name)); }
QV_SKIN_COLORS(QV_SKIN_DEFINE_GETTER)
#undef QV_SKIN_DEFINE_GETTER

void SkinMgr::resetColors()
{
    m_colors.clear();
#define QV_SKIN_DEFAULT(name, value) m_colors.insert(QStringLiteral(#name), QStringLiteral(value));
    QV_SKIN_COLORS(QV_SKIN_DEFAULT)
#undef QV_SKIN_DEFAULT
}

void SkinMgr::setColor(const QString& name, const QString& value) { m_colors.insert(name, value); }
QString SkinMgr::color(const QString& name) const { return m_colors.value(name); }

QString SkinMgr::fontFamily() const
{
    return m_fontFamily.isEmpty() ? QStringLiteral("Microsoft Yahei") : m_fontFamily;
}

void SkinMgr::setFontFamily(const QString& family) { m_fontFamily = family; }

void SkinMgr::setSkinRoot(const QString& root) { m_skinRoot = QDir::cleanPath(root); }

QString SkinMgr::skinRoot() const
{
    if (!m_skinRoot.isEmpty())
        return m_skinRoot;
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return app + QStringLiteral("/skin");
}

QString SkinMgr::patchSkinPaths(const QString& text) const
{
    QString out = text;
    const QString root = skinRoot();
    out.replace(QStringLiteral("./skin/client/default/"), root + QStringLiteral("/client/default/"));
    out.replace(QStringLiteral("./skin/client/custom_color/"), root + QStringLiteral("/client/custom_color/"));
    // Only bare "/client/custom_color/" paths; the ones just patched already point at the root.
    const QString custom = QStringLiteral("/client/custom_color/");
    int from = 0;
    while ((from = out.indexOf(custom, from)) >= 0) {
        if (from >= root.size() && out.mid(from - root.size(), root.size()) == root) {
            from += custom.size();
            continue;
        }
        out.insert(from, root);
        from += root.size() + custom.size();
    }
    checkUrls(out);
    return out;
}

void SkinMgr::checkUrls(const QString& styleSheet) const
{
    static const QRegularExpression url(QStringLiteral("url\\(\\s*([^)\\s]+)\\s*\\)"));
    const QString root = skinRoot();
    for (const QRegularExpressionMatch& m : url.globalMatch(styleSheet)) {
        const QString path = m.captured(1);
        if (!path.startsWith(root))
            continue;
        {
            QMutexLocker lock(&m_checkedMutex);
            if (m_checked.contains(path))
                continue;
        }
        if (QFileInfo::exists(path)) {
            QMutexLocker lock(&m_checkedMutex);
            m_checked.insert(path);
        } else {
            noteMissing(path);
        }
    }
}

void SkinMgr::noteMissing(const QString& path) const
{
    const QString root = skinRoot();
    const bool noFolder = !QFileInfo(root).isDir();
    const QString key = noFolder ? root : path;
    {
        QMutexLocker lock(&m_checkedMutex);
        if (m_checked.contains(key))
            return;
        m_checked.insert(key);
    }
    if (noFolder)
        qCWarning(lcSkin).noquote() << QStringLiteral("skin folder missing: %1").arg(root);
    else
        qCWarning(lcSkin).noquote() << QStringLiteral("skin picture missing: %1").arg(path);
}

QString SkinMgr::pathOf(const QString& folder, const QString& file) const
{
    return skinRoot() + QStringLiteral("/client/default/") + folder + QLatin1Char('/') + file;
}

QPixmap SkinMgr::scaled(const QPixmap& pm, const QSize& size, int w, int h)
{
    if (pm.isNull())
        return pm;
    if (size.isValid())
        return pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (w > 0 && h > 0)
        return pm.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pm;
}

QPixmap SkinMgr::getPixmap(const QString& folder, const QString& file, const QSize& size, int w, int h) const
{
    const QString path = pathOf(folder, file);
    const QPixmap pm(path);
    if (pm.isNull())
        noteMissing(path);
    return scaled(pm, size, w, h);
}

QIcon SkinMgr::getIcon(const QString& folder, const QString& file, const QSize& size, int w, int h) const
{
    const QPixmap pm = getPixmap(folder, file, size, w, h);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

QPixmap SkinMgr::getCurPathPixmap(const QString& path, const QSize& size, int w, int h) const
{
    QString rel = path;
    if (!rel.startsWith(QLatin1Char('/')))
        rel.prepend(QLatin1Char('/'));
    const QString full = skinRoot() + rel;
    const QPixmap pm(full);
    if (pm.isNull())
        noteMissing(full);
    return scaled(pm, size, w, h);
}

QMovie* SkinMgr::getMovie(const QString& folder, const QString& file) const
{
    const QString path = pathOf(folder, file);
    if (QFileInfo::exists(path))
        return new QMovie(path);
    noteMissing(path);
    return new QMovie();
}
