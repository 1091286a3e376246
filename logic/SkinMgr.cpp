#include "logic/SkinMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
    return out;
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
    return scaled(QPixmap(pathOf(folder, file)), size, w, h);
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
    return scaled(QPixmap(skinRoot() + rel), size, w, h);
}

QMovie* SkinMgr::getMovie(const QString& folder, const QString& file) const
{
    const QString path = pathOf(folder, file);
    return QFileInfo::exists(path) ? new QMovie(path) : new QMovie();
}
