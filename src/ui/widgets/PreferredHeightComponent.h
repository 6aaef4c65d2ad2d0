#pragma once

/** A component that can tell the height it needs for a given width. */
class PreferredHeightComponent
{
public:
    virtual ~PreferredHeightComponent() = default;
    virtual int getPreferredHeightForWidth (int width) const = 0;
};
