#pragma once

// Split-screen layouts of the live view, carried as plain integers. The gaps (4, 9, 12,
// 14 to 21) are layouts the pickers never offer.
enum __enumZtViewLayoutType {
    ZT_VIEW_LAYOUT_1 = 0,
    ZT_VIEW_LAYOUT_4 = 1,
    ZT_VIEW_LAYOUT_6_SECOND = 2, // picture "living_screen6_3.png"
    ZT_VIEW_LAYOUT_6_FIRST = 3, // picture "living_screen6_1.png"
    ZT_VIEW_LAYOUT_8 = 5,
    ZT_VIEW_LAYOUT_9 = 6,
    ZT_VIEW_LAYOUT_13 = 7,
    ZT_VIEW_LAYOUT_16 = 8,
    ZT_VIEW_LAYOUT_25 = 10,
    ZT_VIEW_LAYOUT_36 = 11,
    ZT_VIEW_LAYOUT_64 = 13,
    ZT_VIEW_LAYOUT_WIDE_2 = 22,
    ZT_VIEW_LAYOUT_WIDE_3 = 23,
    ZT_VIEW_LAYOUT_WIDE_6 = 24,
    ZT_VIEW_LAYOUT_WIDE_7 = 25,
    ZT_VIEW_LAYOUT_WIDE_8 = 26,
    ZT_VIEW_LAYOUT_WIDE_9 = 27,
    ZT_VIEW_LAYOUT_WIDE_12 = 28,
    ZT_VIEW_LAYOUT_CORRIDOR_3 = 29,
    ZT_VIEW_LAYOUT_CORRIDOR_4 = 30,
    ZT_VIEW_LAYOUT_CORRIDOR_5 = 31,
    ZT_VIEW_LAYOUT_CORRIDOR_7 = 32,
    ZT_VIEW_LAYOUT_CORRIDOR_9 = 33,
    ZT_VIEW_LAYOUT_CORRIDOR_10 = 34,
    ZT_VIEW_LAYOUT_CORRIDOR_12 = 35,
    ZT_VIEW_LAYOUT_CORRIDOR_16 = 36,
};
typedef __enumZtViewLayoutType ZT_VIEW_LAYOUT_TYPE;

// The kind of a layout: equal panes, wide panes, or corridor (portrait) panes.
enum __enumZtViewLayoutTypeProperty {
    ZT_VIEW_LAYOUT_PROPERTY_STANDARD = 0,
    ZT_VIEW_LAYOUT_PROPERTY_WIDE = 1,
    ZT_VIEW_LAYOUT_PROPERTY_CORRIDOR = 2,
};
typedef __enumZtViewLayoutTypeProperty ZT_VIEW_LAYOUT_TYPE_PROPERTY;
