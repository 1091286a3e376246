#pragma once

// A parentless layout with no margins and no spacing, the start of most panes.
template<typename Layout>
Layout* createMarginlessLayout()
{
    auto* layout = new Layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
