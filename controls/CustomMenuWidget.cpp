#include "CustomMenuWidget.h"

#include "controls/QvLogging.h"
#include "controls/RegularFile.h"
#include "controls/VisibleText.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTextLayout>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
constexpr int kItemHeight = 40;
constexpr int kIconSide = 20;
constexpr int kIconLeft = 10;
constexpr int kTextLeft = 35; // right of the icon
constexpr int kInset = 5; // the frame and the hover band stand in this far at the sides

// The width a menu may take on the screen it opens on.
int screenWidthLimit(const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? qMax(1, screen->availableGeometry().width()) : QWIDGETSIZE_MAX;
}

constexpr int kNarrowestRow = 20;

// The widget's size as its geometry holds it, even when a resize from outside made that
// geometry run past the end of int (QRect's own width() and height() would overflow then).
QSize extent(const QWidget* w)
{
    const QRect& g = w->geometry();
    return QSize(int(quint32(g.right()) - quint32(g.left()) + 1u), int(quint32(g.bottom()) - quint32(g.top()) + 1u));
}

// What a menu's rows have measured so far, one width per row in the menu's order: rows keep
// their text and icon, so only rows added since are measured again, until the font or the
// language changes. A child of the menu, gone with it: a menu that a client's global holds may
// be destroyed after every static of this library.
class RowWidths : public QObject {
public:
    explicit RowWidths(QObject* menu)
        : QObject(menu)
    {
        setObjectName(QStringLiteral("qv_rowWidths"));
    }
    QList<int> widths;
    int widest = kNarrowestRow;
    QString fontKey;
    bool chinese = false;
    // Texts were cut to what shows in this width: a row wider counts as wider than it, which
    // holds for any narrower width too.
    int limit = INT_MAX;

    void restart(const QString& key, bool zh)
    {
        widths.clear();
        widest = kNarrowestRow;
        fontKey = key;
        chinese = zh;
        limit = INT_MAX;
    }
    // Row i is gone.
    void drop(qsizetype i)
    {
        if (i >= widths.size())
            return;
        widths.removeAt(i);
        widest = kNarrowestRow;
        for (const int w : std::as_const(widths))
            widest = qMax(widest, w);
    }
};

// The width of a row showing text (its own, or what of it shows).
int rowWidth(const AdvancedMenuItem* item, const QString& text, const QFont& font, bool chinese)
{
    int textWidth = 0;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e7);
        textWidth = int(std::ceil(line.naturalTextWidth()));
    } else {
        textWidth = QFontMetrics(font).horizontalAdvance(text);
    }
    layout.endLayout();
    int w = textWidth + 6;
    if (item->isHasIcon())
        w += chinese ? 20 : 40;
    return w;
}

// What a row last drew: its text elided to a width in a font. A row's text never changes, so
// a paint elides again only for another font or width. A child of the row, gone with it; its
// properties "elisions" and "measuredUnits" tell how often and how much of the text was measured.
class ElidedRowText : public QObject {
public:
    explicit ElidedRowText(QObject* row)
        : QObject(row)
    {
        setObjectName(QStringLiteral("qv_elidedRowText"));
    }
    QString fontKey;
    int width = -1;
    QString text;
};

// The owner's child of type T, or null.
template<class T>
T* childOf(const QObject* owner)
{
    for (QObject* child : owner->children())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

// The owner's child of type T, made on first use.
template<class T>
T* ownChild(QObject* owner)
{
    T* found = childOf<T>(owner);
    return found ? found : new T(owner);
}

const QString& elidedRowText(QObject* row, const QString& text, const QFont& font, int width)
{
    auto* cache = ownChild<ElidedRowText>(row);
    const QString fontKey = font.key();
    if (cache->width != width || cache->fontKey != fontKey) {
        const QFontMetrics fm(font);
        const QString part = visiblePart(text, fm, width);
        cache->text = fm.elidedText(part, Qt::ElideRight, width);
        cache->setProperty("elisions", cache->property("elisions").toInt() + 1);
        cache->setProperty("measuredUnits", part.size());
        cache->width = width;
        cache->fontKey = fontKey;
    }
    return cache->text;
}

// The menu's width for its rows, measuring only what of each text shows within limit pixels
// (INT_MAX: whole texts). The property "measuredUnits" of the widths tells how much of the
// texts was measured since they were last measured afresh.
int optimalWidth(const CustomMenuWidget* menu, const QList<AdvancedMenuItem*>& items, int limit)
{
    const bool chinese = qvParamsMgr()->currentLanCode() == QLatin1String("zh_CN");
    const QFont f = menu->font();
    RowWidths& known = *ownChild<RowWidths>(const_cast<CustomMenuWidget*>(menu));
    const QString fontKey = f.key();
    if (known.fontKey != fontKey || known.chinese != chinese || known.widths.size() > items.size()
        || limit > known.limit) {
        known.restart(fontKey, chinese);
        known.setProperty("measuredUnits", 0);
    }
    if (known.widths.size() == items.size())
        return known.widest + 40;
    const QFontMetrics fm(f);
    qsizetype measured = known.property("measuredUnits").toLongLong();
    for (qsizetype i = known.widths.size(); i < items.size(); ++i) {
        const AdvancedMenuItem* item = items.at(i);
        const QString text = limit == INT_MAX ? item->text() : visiblePart(item->text(), fm, limit);
        measured += text.size();
        known.widths.append(rowWidth(item, text, f, chinese));
        known.widest = qMax(known.widest, known.widths.last());
    }
    known.limit = qMin(known.limit, limit);
    known.setProperty("measuredUnits", measured);
    return known.widest + 40;
}

// An icon file is read once, never when it is not a regular file (a FIFO would block the
// paint in open()); bigger files and pictures are refused, far past any icon's drawn size.
constexpr qint64 kMaxIconBytes = 16 * 1024 * 1024;
constexpr qint64 kMaxIconPixels = 2048 * 2048;

// The picture of path for an area of drawn device pixels: decoded whole, then brought down to
// the area as the painter would draw it (unsmoothed); null when unreadable or refused.
QPixmap readIcon(const QString& path, const QSize& drawn)
{
    QFile file;
    const bool resource = path.startsWith(QLatin1Char(':'));
    // Looked at before it is opened, so that no pipe or device is opened at all.
    if (!QFileInfo(path).isFile())
        return QPixmap();
#ifdef Q_OS_UNIX
    if (!resource) {
        bool notRegular = false;
        const int fd = RegularFile::openForReading(QFile::encodeName(path), nullptr, &notRegular);
        if (fd < 0) {
            if (notRegular)
                qCDebug(lcControls).noquote() << "menu icon is not a regular file:" << path;
            return QPixmap();
        }
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return QPixmap();
        }
    }
#endif
    if (!file.isOpen()) {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return QPixmap();
    }
    if (file.size() > kMaxIconBytes) {
        qCDebug(lcControls).noquote() << "menu icon too large:" << path << file.size() << "bytes";
        return QPixmap();
    }
    QImageReader reader(&file);
    reader.setAllocationLimit(int(kMaxIconPixels * 4 / (1024 * 1024)));
    const QSize full = reader.size();
    if (full.isValid() && qint64(full.width()) * full.height() > kMaxIconPixels) {
        qCDebug(lcControls).noquote() << "menu icon too large:" << path << full;
        return QPixmap();
    }
    QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    if (qint64(image.width()) * image.height() > qint64(drawn.width()) * drawn.height())
        image = image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(image);
}

// The pictures a row draws (its icon, its check mark), each read once per path and drawn
// size. A child of the row, gone with it; its property "reads" tells how often a file was read.
class RowPixmaps : public QObject {
public:
    explicit RowPixmaps(QObject* row)
        : QObject(row)
    {
        setObjectName(QStringLiteral("qv_rowPixmaps"));
    }
    struct Entry {
        QString path;
        QSize drawn;
        QPixmap pixmap;
    };
    Entry entries[2];
};

enum RowPixmap { IconPixmap = 0, CheckMarkPixmap = 1 };

// What to draw into a logical rectangle of the given size on row.
QPixmap rowPixmap(QWidget* row, RowPixmap which, const QString& path, const QSize& size)
{
    auto* cache = ownChild<RowPixmaps>(row);
    RowPixmaps::Entry& entry = cache->entries[which];
    const qreal dpr = row->devicePixelRatioF();
    const QSize drawn = (QSizeF(size) * dpr).toSize();
    if (entry.path != path || entry.drawn != drawn) {
        entry.path = path;
        entry.drawn = drawn;
        entry.pixmap = readIcon(path, drawn);
        // Brought down to the area: drawn there pixel for pixel.
        if (entry.pixmap.size() == drawn)
            entry.pixmap.setDevicePixelRatio(dpr);
        cache->setProperty("reads", cache->property("reads").toInt() + 1);
    }
    return entry.pixmap;
}

// The context of the menu's sub-menu watches. The menu deletes it first thing in its
// destructor, so no watch runs on a menu being torn down, whatever sub-menu goes with it.
constexpr char kSubMenuWatcher[] = "qv_subMenuWatcher";

QObject* subMenuWatcher(QObject* menu, bool create)
{
    QObject* watcher = menu->findChild<QObject*>(QLatin1String(kSubMenuWatcher), Qt::FindDirectChildrenOnly);
    if (!watcher && create) {
        watcher = new QObject(menu);
        watcher->setObjectName(QLatin1String(kSubMenuWatcher));
    }
    return watcher;
}
} // namespace

AdvancedMenuItem::AdvancedMenuItem(const QString& text, const QString& iconPath, ItemType type, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_iconPath(iconPath)
    , m_checkedMarkPath(qvSkinMgr()->patchSkinPaths(QStringLiteral("./skin/client/default/PlayBackUI/checked.png")))
    , m_type(type)
    , m_hoverColor(QStringLiteral("#EAEDEF"))
    , m_textColor(QStringLiteral("#3A3A3A"))
    , m_checkedTextColor(QStringLiteral("#648FFB"))
{
    QvLogic::setMyFixedHeight(this, kItemHeight);
    if (type == Checkable)
        setCheckable(true);
}

void AdvancedMenuItem::setShortcut(const QString& shortcut)
{
    m_shortcut = shortcut;
    update();
}

void AdvancedMenuItem::setCheckable(bool checkable)
{
    m_checkable = checkable;
    if (checkable)
        m_type = Checkable;
    update();
}

void AdvancedMenuItem::setChecked(bool checked)
{
    if (m_checkable)
        m_checked = checked;
    update();
}

void AdvancedMenuItem::setSubMenu(CustomMenuWidget* subMenu)
{
    m_subMenu = subMenu;
    m_type = SubMenu;
    update();
}

void AdvancedMenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    update();
}

bool AdvancedMenuItem::isChecked() const { return m_checked; }
bool AdvancedMenuItem::isHasIcon() const { return !m_iconPath.isEmpty(); }
QString AdvancedMenuItem::text() const { return m_text; }

void AdvancedMenuItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_enabled && m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_hoverColor);
        painter.drawRoundedRect(QRectF(rect().adjusted(kInset, 2, -kInset, -2)), 4.0, 4.0);
    }

    const bool hasIcon = isHasIcon();
    if (hasIcon)
        painter.drawPixmap(QRect(kIconLeft, (height() - kIconSide) / 2, kIconSide, kIconSide),
                           rowPixmap(this, IconPixmap, m_iconPath, QSize(kIconSide, kIconSide)));

    painter.setPen(m_checked ? m_checkedTextColor : m_textColor);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);

    // A row held to the screen's width elides; one that fits draws its whole text.
    if (!hasIcon) {
        painter.drawText(rect(), Qt::AlignCenter, elidedRowText(this, m_text, font, width()));
        return;
    }
    if (m_checked)
        painter.drawPixmap(QRect(width() - 32, 10, kIconSide, kIconSide),
                           rowPixmap(this, CheckMarkPixmap, m_checkedMarkPath, QSize(kIconSide, kIconSide)));
    const QRect textRect(kTextLeft, 0, width() - kTextLeft, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, elidedRowText(this, m_text, font, textRect.width()));
}

void AdvancedMenuItem::enterEvent(QEnterEvent*)
{
    if (!m_enabled)
        return;
    m_hovered = true;
    update();
    Q_EMIT hoverEntered();
}

void AdvancedMenuItem::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

void AdvancedMenuItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_enabled)
        return;
    // The handlers of either signal may close the menu, or delete the row or the menu.
    QPointer<AdvancedMenuItem> self(this);
    if (m_checkable) {
        m_checked = !m_checked;
        Q_EMIT toggled(m_checked);
        if (!self)
            return;
    }
    Q_EMIT clicked();
    if (!self)
        return;
    if (m_type != Checkable)
        m_hovered = false;
    update();
}

CustomMenuWidget::CustomMenuWidget(QWidget* parent)
    : QWidget(parent)
{
    qRegisterMetaType<AdvancedMenuItem*>("AdvancedMenuItem*");
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QVBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(m_layout, 0, 5, 0, 5, 2);
    qApp->installEventFilter(this);
}

CustomMenuWidget::~CustomMenuWidget()
{
    // A sub-menu may die in ~QWidget (ourselves, a child), when this is no longer a menu.
    delete subMenuWatcher(this, false);
    // Nor are the rows forgotten one by one as ~QWidget deletes them.
    for (AdvancedMenuItem* item : std::as_const(m_items))
        disconnect(item, &QObject::destroyed, this, nullptr);
    // Our hideEvent no longer runs in ~QWidget: the open sub-menu, and what it holds open,
    // would stay on the screen with no menu left to close it.
    CustomMenuWidget* open = m_openSubMenu;
    m_openSubMenu = nullptr;
    if (open && open != this)
        open->close();
}

void CustomMenuWidget::keepRowsWithinInt()
{
    // No window grows past its maximum height: far enough from the end of int, what the rows
    // add up to cannot matter (and adding them up for every row added is quadratic).
    if (!isWindow())
        return;
    const QSize now = extent(this);
    if (qint64(pos().y()) + maximumHeight() <= INT_MAX && qint64(pos().x()) + now.width() <= INT_MAX)
        return;
    // Before the layout grows the window, which Qt cannot hold past int. Rows just added
    // are not shown yet and the layout does not count them, so they are added up here.
    const QMargins margins = m_layout->contentsMargins();
    qint64 h = margins.top() + margins.bottom();
    int rows = 0;
    for (int i = 0; i < m_layout->count(); ++i) {
        const QWidget* w = m_layout->itemAt(i)->widget();
        if (!w || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        h += qMax(w->minimumHeight(), w->sizeHint().height());
        ++rows;
    }
    h += qint64(m_layout->spacing()) * qMax(0, rows - 1);
    keepWithinInt(QSize(now.width(), int(qBound(qint64(now.height()), h, qint64(INT_MAX)))));
}

void CustomMenuWidget::appendItem(AdvancedMenuItem* item)
{
    m_layout->addWidget(item);
    keepRowsWithinInt();
    m_items.append(item);
    // The caller holds the row and may delete it: it leaves the list and the measured width at
    // once (its signals go with it, the layout drops it itself).
    connect(item, &QObject::destroyed, this, [this, item] {
        auto* known = childOf<RowWidths>(this);
        for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
            if (m_items.at(i) != item)
                continue;
            m_items.removeAt(i);
            if (known)
                known->drop(i);
        }
    });
}

void CustomMenuWidget::connectClose(AdvancedMenuItem* item)
{
    connect(item, &AdvancedMenuItem::clicked, this, [this, item] {
        // The client may delete the menu in its handler.
        QPointer<CustomMenuWidget> self(this);
        Q_EMIT itemClicked(item);
        if (!self)
            return;
        setCheckedItem(item);
        close();
    });
}

AdvancedMenuItem* CustomMenuWidget::addItem(const QString& text, const QString& iconPath)
{
    auto* item = new AdvancedMenuItem(text, iconPath, Normal, this);
    connectClose(item);
    appendItem(item);
    return item;
}

void CustomMenuWidget::addItem(AdvancedMenuItem* item)
{
    if (!item)
        return;
    item->setParent(this);
    connectClose(item);
    appendItem(item);
    adjustWidth();
}

AdvancedMenuItem* CustomMenuWidget::addCheckableItem(const QString& text, bool checked)
{
    auto* item = new AdvancedMenuItem(text, QString(), Checkable, this);
    item->setChecked(checked);
    connect(item, &AdvancedMenuItem::clicked, this, [this, text] { Q_EMIT itemClickedText(text); });
    appendItem(item);
    return item;
}

AdvancedMenuItem* CustomMenuWidget::addItemWithShortcut(const QString& text, const QString& iconPath,
                                                        const QString& shortcut)
{
    AdvancedMenuItem* item = addItem(text, iconPath);
    item->setShortcut(shortcut);
    return item;
}

AdvancedMenuItem* CustomMenuWidget::addSubMenuItem(const QString& text, CustomMenuWidget* subMenu)
{
    auto* item = new AdvancedMenuItem(text, QString(), SubMenu, this);
    item->setSubMenu(subMenu);
    connect(item, SIGNAL(hoverEntered()), this, SLOT(onItemHovered()));
    // Guarded: the sub-menu is not ours and may be gone by the time the row is hovered.
    QPointer<CustomMenuWidget> guard(subMenu);
    connect(item, &AdvancedMenuItem::hoverEntered, this, [this, item, guard] { openSubMenu(item, guard.data()); });
    appendItem(item);
    return item;
}

void CustomMenuWidget::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("background-color: #E8E8E8;"));
    QvLogic::setMyFixedHeight(line, 1);
    line->setContentsMargins(10, 5, 10, 5);
    m_layout->addWidget(line);
    keepRowsWithinInt();
}

void CustomMenuWidget::openSubMenu(AdvancedMenuItem* item, CustomMenuWidget* subMenu)
{
    if (m_openSubMenu && m_openSubMenu != subMenu)
        m_openSubMenu->close();
    m_openSubMenu = subMenu;
    if (!subMenu)
        return;
    QObject* watcher = subMenuWatcher(this, true);
    disconnect(subMenu, &QObject::destroyed, watcher, nullptr);
    connect(subMenu, &QObject::destroyed, watcher, [this, subMenu] {
        if (m_openSubMenu == subMenu)
            m_openSubMenu = nullptr;
    });
    subMenu->showAt(mapToGlobal(item->pos()) + QPoint(width() - 5, -5));
}

void CustomMenuWidget::onItemHovered()
{
    // Only the sender is resolved; opening is done by the row's own connection.
    auto* item = qobject_cast<AdvancedMenuItem*>(sender());
    Q_UNUSED(item);
}

void CustomMenuWidget::showAt(const QPoint& globalPos)
{
    adjustSize();
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (extent(this).width() > screenWidthLimit(screen))
        fixWidth(screenWidthLimit(screen));
    const QSize size = extent(this);
    const QPoint pos = screen ? calculateOptimalPosition(globalPos, size, screen->availableGeometry()) : globalPos;
    move(pos);
    show();
    raise();
    activateWindow();
}

QPoint CustomMenuWidget::calculateOptimalPosition(const QPoint& anchor, const QSize& size, const QRect& r)
{
    // In 64 bits: anchors and sizes near the ends of int must not overflow.
    const qint64 w = size.width();
    const qint64 h = size.height();
    qint64 x = anchor.x();
    qint64 y = anchor.y();
    if (x + w > r.right()) {
        const qint64 t = anchor.x() - w;
        x = t > r.left() ? t : r.left();
    }
    if (y + h > r.bottom()) {
        const qint64 t = anchor.y() - h;
        y = t >= r.top() ? t : r.bottom() - h;
    }
    x = qBound(qint64(r.left()), x, qint64(INT_MAX));
    y = qBound(qint64(r.top()), y, qint64(INT_MAX));
    return QPoint(int(x), int(y));
}

int CustomMenuWidget::calculateOptimalWidth() const { return optimalWidth(this, m_items, INT_MAX); }

void CustomMenuWidget::adjustWidth()
{
    // Never wider than the screen: what of a text lies past it is not measured. A measured
    // width, already in device pixels: not scaled again.
    const int limit = screenWidthLimit(screen());
    fixWidth(qMin(optimalWidth(this, m_items, limit), limit));
}

void CustomMenuWidget::fixWidth(int w)
{
    keepWithinInt(QSize(w, extent(this).height()));
    setFixedWidth(w);
    // A row already held at w is left alone: fixing it again changes nothing. By index: a
    // handler of a shown row's resize may delete rows.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        AdvancedMenuItem* item = m_items.at(i);
        if (item->minimumWidth() != w || item->maximumWidth() != w)
            item->setFixedWidth(w);
    }
}

void CustomMenuWidget::keepWithinInt(const QSize& size)
{
    // A window near the far end of int moves back by what it grows; elsewhere it stays.
    if (!isWindow())
        return;
    const qint64 maxX = qint64(INT_MAX) - qMax(0, size.width());
    const qint64 maxY = qint64(INT_MAX) - qMax(0, size.height());
    const QPoint p = pos();
    if (p.x() > maxX || p.y() > maxY)
        move(int(qMin(qint64(p.x()), maxX)), int(qMin(qint64(p.y()), maxY)));
}

void CustomMenuWidget::setRoundedCorners(int radius)
{
    m_radius = radius;
    update();
}

void CustomMenuWidget::setCheckedItem(AdvancedMenuItem* item)
{
    for (AdvancedMenuItem* it : std::as_const(m_items))
        it->setChecked(it == item);
}

QVBoxLayout* CustomMenuWidget::getLayout() { return m_layout; }

void CustomMenuWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QStringLiteral("#E5E5E5")), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QColor(QStringLiteral("#FFFFFF")));
    painter.drawRoundedRect(QRectF(rect().adjusted(kInset, 0, -kInset, 0)), m_radius, m_radius);
}

bool CustomMenuWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Growth the rows did not foresee (a client adding to the layout) still ends within int.
    if (watched == this && event->type() == QEvent::Resize)
        keepWithinInt(static_cast<QResizeEvent*>(event)->size());
    // A hidden menu has nothing to close (and a delete-on-close one must not go away).
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const bool inSubMenu = m_openSubMenu && m_openSubMenu->geometry().contains(global);
        if (!geometry().contains(global) && !inSubMenu)
            close();
    }
    return QWidget::eventFilter(watched, event);
}

void CustomMenuWidget::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

void CustomMenuWidget::hideEvent(QHideEvent* event)
{
    if (m_openSubMenu) {
        m_openSubMenu->close();
        m_openSubMenu = nullptr;
    }
    QWidget::hideEvent(event);
}
