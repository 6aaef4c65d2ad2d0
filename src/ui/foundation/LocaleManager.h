#pragma once

#include "ui/foundation/LocaleListener.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <unordered_map>
#include <vector>

/** Process-wide source of the interface texts: the table of the current language, loaded from
    the tables compiled into the program, and the listeners that hear of a language change. */
class LocaleManager
{
public:
    using Table = std::unordered_map<juce::String, juce::String>;

    static LocaleManager& getInstance();

    /** Reads the fallback table from "locales/en.json" beside the bundle when the code is not
        English, then loads the code. Message thread. */
    void initialize (const juce::String& languageCode);

    /** Makes the embedded table of the code current and tells the listeners (asynchronously);
        an unknown code, a missing table or one that does not parse changes nothing. Message
        thread. */
    void loadLocale (const juce::String& languageCode);

    /** True when the text was a JSON object; the target then holds its string entries. */
    static bool parseLocaleString (const juce::String& text, Table& target);

    /** Text of the key in the current language, else from the fallback table, else "[key]".
        Any thread. */
    juce::String getString (const juce::String& key) const;

    juce::String getProductCopyrightString (const juce::String& context) const;

    void addLocaleListener (LocaleListener* listener);
    void removeLocaleListener (LocaleListener* listener);

    /** The code last loaded, as the caller spelled it. Message thread. */
    juce::String getCurrentLocale() const { return currentCode; }

    /** Posts one call of every listener's localeChanged to the message thread. */
    void notifyLocaleChanged();

    /** The folder "locales" beside the bundle that holds the application file (the program
        itself, or the library inside a plug-in bundle). */
    static juce::File fallbackFolderFor (const juce::File& applicationFile);

    /** The seven language codes in the order they are matched. */
    static const juce::StringArray& getSupportedCodes();

    /** Where loadLocale takes a language's table text from (given the lower-case code; empty
        when there is none). The program uses the tables compiled into it; tests install their
        own and reset with an empty function. */
    using TableSource = std::function<juce::String (const juce::String& code)>;
    void setTableSource (TableSource source);

private:
    LocaleManager() = default;

    void callListeners();
    juce::String readTable (const juce::String& code) const;

    Table currentTable;
    Table fallbackTable;
    juce::String currentCode { "en" };
    const juce::String fallbackCode { "en" };
    std::vector<LocaleListener*> listeners;
    mutable juce::CriticalSection tablesLock;
    juce::CriticalSection listenerLock;
    TableSource tableSource;

    JUCE_DECLARE_NON_COPYABLE (LocaleManager)
};

/** The current language's text for the key: shorthand for LocaleManager::getString. */
inline juce::String localeText (const juce::String& key)
{
    return LocaleManager::getInstance().getString (key);
}
