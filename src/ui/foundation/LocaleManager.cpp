/*
 * Keeps the current language's texts in memory and answers lookups by key. A load reads a table's
 * JSON text, parses it into a separate map and swaps that in only on success, then updates the
 * framework's translations and posts a message that calls the listeners. One lock guards the
 * tables and another the listener list; they are kept apart because listeners read texts while
 * being called. initialize should run before texts are shown, as it also fills the fallback table.
 */
#include "ui/foundation/LocaleManager.h"

#include "processor/JsonTextGuard.h"
#include "ui/foundation/FrameworkTranslations.h"

#include "MendoraBinaryData.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace
{
// The application file is the executable, or the shared library inside a plug-in bundle; the
// fallback folder sits beside the bundle.
juce::File folderBesideBundle (const juce::File& file)
{
    // Walks upwards until a folder is its own parent, which marks the root. The innermost bundle
    // wins: /Plugins/Foo.vst3/Contents/foo.so gives /Plugins. Without a bundle the file's own
    // folder is used.
    for (auto parent = file.getParentDirectory(); parent != parent.getParentDirectory(); parent = parent.getParentDirectory())
    {
        for (auto* extension : { ".vst3", ".lv2", ".component", ".app" })
            if (parent.getFileName().endsWithIgnoreCase (extension))
                return parent.getParentDirectory();
    }

    return file.getParentDirectory();
}

juce::String embeddedTable (const juce::String& code)
{
    int size = 0;
    // The resource generator turns the dot of a file name into an underscore, so ru.json is looked
    // up as ru_json.
    const auto resourceName = code + "_json";

    if (const auto* data = MendoraBinaryData::getNamedResource (resourceName.toRawUTF8(), size); data != nullptr && size > 0)
        return juce::String::createStringFromData (data, size);

    return {};
}
} // namespace

juce::File LocaleManager::fallbackFolderFor (const juce::File& applicationFile)
{
    return folderBesideBundle (applicationFile).getChildFile ("locales");
}

LocaleManager& LocaleManager::getInstance()
{
    static LocaleManager instance;
    return instance;
}

const juce::StringArray& LocaleManager::getSupportedCodes()
{
    static const juce::StringArray codes { "en", "ru", "jp", "pt", "de", "es", "fr" };
    return codes;
}

void LocaleManager::setTableSource (TableSource source)
{
    // Taken again by loadLocale when initialize calls it; the JUCE lock is re-entrant, so the same
    // thread does not block itself.
    const juce::ScopedLock lock (tablesLock);
    tableSource = std::move (source);
}

juce::String LocaleManager::readTable (const juce::String& code) const
{
    return tableSource ? tableSource (code) : embeddedTable (code);
}

void LocaleManager::initialize (const juce::String& languageCode)
{
    const juce::ScopedLock lock (tablesLock);

    if (languageCode != fallbackCode)
    {
        const auto file = fallbackFolderFor (juce::File::getSpecialLocation (juce::File::currentApplicationFile)).getChildFile (fallbackCode + ".json");

        if (file.existsAsFile())
            parseLocaleString (file.loadFileAsString(), fallbackTable);
    }

    loadLocale (languageCode);
}

void LocaleManager::loadLocale (const juce::String& languageCode)
{
    const juce::ScopedLock lock (tablesLock);

    // Case is ignored in the match, and the list's own spelling then selects the table: "RU" reads
    // the table "ru".
    const auto index = getSupportedCodes().indexOf (languageCode, true);

    if (index < 0)
        return;

    const auto text = readTable (getSupportedCodes()[index]);

    if (text.isEmpty())
        return;

    // Parsed into a local table so that a bad text leaves the current language whole.
    Table table;

    if (! parseLocaleString (text, table))
        return;

    currentTable = std::move (table);
    currentCode = languageCode;
    // Comes after the swap because the lookup goes through getString and has to find the new
    // texts.
    FrameworkTranslations::install (currentCode, [this] (const juce::String& key) { return getString (key); });
    notifyLocaleChanged();
}

bool LocaleManager::parseLocaleString (const juce::String& text, Table& target)
{
    if (text.isEmpty())
        return false;

    juce::var parsed;
    if (JsonTextGuard::parse (text, parsed) != JsonTextGuard::Outcome::parsed)
        return false;

    auto* object = parsed.getDynamicObject();

    if (object == nullptr)
        return false;

    // Cleared only after the text has proved to be an object, so a failed parse leaves the target
    // untouched. Entries that are not strings are skipped.
    target.clear();

    for (const auto& property : object->getProperties())
        if (property.value.isString())
            target[property.name.toString()] = property.value.toString();

    return true;
}

juce::String LocaleManager::getString (const juce::String& key) const
{
    const juce::ScopedLock lock (tablesLock);

    if (const auto found = currentTable.find (key); found != currentTable.end())
        return found->second;

    if (currentCode != fallbackCode)
        if (const auto found = fallbackTable.find (key); found != fallbackTable.end())
            return found->second;

    // The bracketed key makes a missing text visible on screen and names the entry to add.
    return "[" + key + "]";
}

juce::String LocaleManager::getProductCopyrightString (const juce::String&) const
{
    return getString ("copyright_notice");
}

void LocaleManager::addLocaleListener (LocaleListener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock lock (listenerLock);

    // Registering twice has no effect, so one removal is enough.
    if (std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void LocaleManager::removeLocaleListener (LocaleListener* listener)
{
    const juce::ScopedLock lock (listenerLock);

    if (const auto found = std::find (listeners.begin(), listeners.end(), listener); found != listeners.end())
        listeners.erase (found);
}

void LocaleManager::notifyLocaleChanged()
{
    // Called with the tables locked. Taking the listener lock here as well would order the two
    // locks against callListeners(), whose listeners read the tables, and could deadlock a
    // load on another thread against the message thread; posting needs no lock.
    juce::MessageManager::callAsync ([this] { callListeners(); });
}

void LocaleManager::callListeners()
{
    // Held while the handlers run, so a removal on another thread waits until this round ends. A
    // handler on this thread can still add or remove listeners, as the lock is re-entrant.
    const juce::ScopedLock lock (listenerLock);

    // A listener may build or destroy other listeners from its handler: walk a copy, and call
    // only those still registered when their turn comes.
    const auto snapshot = listeners;

    for (auto* listener : snapshot)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->localeChanged();
}
