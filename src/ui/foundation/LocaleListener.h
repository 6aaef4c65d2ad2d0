#pragma once

/** Something that shows interface texts and fetches them again when the language changes.
    Register with LocaleManager::addLocaleListener when built; remove as the first step of the
    destructor. */
class LocaleListener
{
public:
    virtual ~LocaleListener() = default;

    /** Called on the message thread after a new language table has become current. */
    virtual void localeChanged() = 0;
};
