#pragma once
#include "QvLogicGlobal.h"

#include <QHash>
#include <QIcon>
#include <QMovie>
#include <QMutex>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

// Named colours of the active skin with the stand-in's defaults. Add a colour here
// and it gets a getter; tests override any of them with setColor().
#define QV_SKIN_COLORS(X)                                                                                              \
    X(themeColor, "#648FFB")                                                                                           \
    X(themeSecondColor, "#4A74E0")                                                                                     \
    X(themeThirdColor, "#DDE6FF")                                                                                      \
    X(customGreen, "#2BC36B")                                                                                          \
    X(middleLineGradientColor, "#648FFB")                                                                              \
    X(oneLevelTextColor, "#333333")                                                                                    \
    X(secondLevelTextColor, "#666666")                                                                                 \
    X(thirdLevelTextColor, "#999999")                                                                                  \
    X(dlgBackgroundColor, "#FFFFFF")                                                                                   \
    X(dlgBorderColor, "#DDDDDD")                                                                                       \
    X(menuBorderColor, "#DDDDDD")                                                                                      \
    X(tipsColor, "#FF4D4F")                                                                                            \
    X(recordLabel, "#F5222D")                                                                                          \
    X(btnColor, "#648FFB")                                                                                             \
    X(btnTextColor, "#FFFFFF")                                                                                         \
    X(lineEditColor, "#F5F6F8")                                                                                        \
    X(lineEditFocusSolidColor, "#648FFB")                                                                              \
    X(listHover, "#EEF2FF")                                                                                            \
    X(treeItemHoverBkColor, "#EEF2FF")                                                                                 \
    X(ptzListLineColor, "#E8E8E8")                                                                                     \
    X(ptzListTextColor, "#333333")                                                                                     \
    X(cancelBtnHoverColor, "#E5E5E5")                                                                                  \
    X(calendarBackgroundColor, "#FFFFFF")                                                                              \
    X(calendarCurDateColor, "#648FFB")                                                                                 \
    X(calendarHoverColor, "#E6ECFF")                                                                                   \
    X(calendarSelecteColor, "#648FFB")                                                                                 \
    X(ptzBarColor, "#2E3035")                                                                                          \
    X(ptzBtnBackgroundColor, "#3A3D42")                                                                                \
    X(ptzTabColor, "#648FFB")                                                                                          \
    X(ptzCircleLineColor, "#55585E")                                                                                   \
    X(ptzCircleBackgroundColor, "#3A3D42")                                                                             \
    X(ptzListDisableTextColor, "#777777")                                                                              \
    X(volumeAddLabel, "#FFB020")                                                                                       \
    X(volumeSubPageLabel, "#55585E")                                                                                   \
    X(volumeHandleLabel, "#FFFFFF")                                                                                    \
    X(volumeBorderLabel, "#648FFB")                                                                                    \
    X(p2pRedColor, "#F75D5D")                                                                                          \
    X(p2pBlackColor, "#D9DCE1")

class QVLOGIC_EXPORT SkinMgr {
public:
    SkinMgr();
    ~SkinMgr();

#define QV_SKIN_DECLARE_GETTER(name, value) QString name() const;
    QV_SKIN_COLORS(QV_SKIN_DECLARE_GETTER)
#undef QV_SKIN_DECLARE_GETTER

    QString fontFamily() const;

    // Points "./skin/client/default/" and "/client/custom_color/" at the active skin folder.
    // A picture the patched text names that is not there is logged (below).
    QString patchSkinPaths(const QString& text) const;

    // Pictures below <skin root>/client/default/<folder>/<file>; null when missing. A missing
    // picture, or a missing skin folder, is logged once with its path ("qvlogic.skin").
    QPixmap getPixmap(const QString& folder, const QString& file, const QSize& size = QSize(), int w = -1,
                      int h = -1) const;
    QIcon getIcon(const QString& folder, const QString& file, const QSize& size = QSize(), int w = -1,
                  int h = -1) const;
    // path is relative to the skin root, e.g. "/client/default/LiveUI/card_default.png".
    QPixmap getCurPathPixmap(const QString& path, const QSize& size = QSize(), int w = -1, int h = -1) const;
    // A new movie owned by the caller; its file name is empty when the skin has no such movie.
    QMovie* getMovie(const QString& folder, const QString& file) const;

    // The stand-in's knobs for hosts and tests.
    void setColor(const QString& name, const QString& value);
    QString color(const QString& name) const;
    void resetColors();
    void setFontFamily(const QString& family);
    // The folder that holds "client/default/..."; the default is "skin" beside the executable.
    void setSkinRoot(const QString& root);
    QString skinRoot() const;

private:
    QString pathOf(const QString& folder, const QString& file) const;
    static QPixmap scaled(const QPixmap& pm, const QSize& size, int w, int h);
    // Logs a missing picture once, or the missing skin folder once instead of its pictures.
    void noteMissing(const QString& path) const;
    void checkUrls(const QString& styleSheet) const;

    QHash<QString, QString> m_colors;
    QString m_fontFamily;
    QString m_skinRoot;
    mutable QMutex m_checkedMutex;
    mutable QSet<QString> m_checked; // paths already looked at or reported
};
