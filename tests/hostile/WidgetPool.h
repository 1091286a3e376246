#pragma once
// Widgets built from a table, each driven at random, given input events, resizes, paints and
// shows, deleted alone or with their parent while shown, and built again.
#include "tests/hostile/HostileDriver.h"

#include <functional>
#include <vector>

class QWidget;

struct PoolEntry {
    const char* name;
    std::function<QWidget*(HostileDriver&, QWidget* parent)> make;
    // One hostile call on what make built; empty for widgets that only take events.
    std::function<void(HostileDriver&, QWidget*)> drive = {};
};

void runWidgetPool(HostileDriver& d, const std::vector<PoolEntry>& entries);
