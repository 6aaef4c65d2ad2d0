#pragma once

/** Asked by panels that can lay themselves out in a smaller form. */
class CompactLayoutProvider
{
public:
    virtual ~CompactLayoutProvider() = default;
    virtual bool isCompactMode() const = 0;
};
