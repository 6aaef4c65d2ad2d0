/*
 * Builds the component that shows a given graph kind and hands its ownership to the caller. Four
 * kinds get their shared container; the spectrogram and waveform get a titled card that accepts
 * the switch and feed calls, and the metering and loudness kinds get a card without them. Both
 * cards fix their title at construction but read the theme colour while painting. A separate
 * function supplies the background for windows.
 */
#include "ui/analysers/AnalyserContainerFactory.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/AnalyserFeedTarget.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"

namespace AnalyserContainerFactory
{
namespace
{
    /** Stands in for an analyser whose container is still being built: a card with its title
        that takes the hosts' switches and feed. */
    class PlaceholderContainer : public RoundedPanelBase,
                                 public Theme::ThemeRefreshable,
                                 public AnalyserFeedTarget
    {
    public:
        PlaceholderContainer (juce::String titleText, bool startsActive)
            : title (std::move (titleText)), active (startsActive)
        {
            // The card draws no fill or border of its own, and mouse clicks pass through it to
            // whatever lies behind.
            setTransparentFill (true);
            setBorderThickness (0.0f);
            setInterceptsMouseClicks (false, false);
        }

        void setActive (bool shouldBeActive) override
        {
            // Feed ticks may call setActive (true) again and again, so an unchanged state must
            // return early or each tick would cause a repaint.
            if (active == shouldBeActive)
                return;
            active = shouldBeActive;
            repaint();
        }

        bool isActive() const override { return active; }

        int processAvailableSamples (SharedVisualization::SharedFFTBuffer& buffer,
                                     SharedVisualization::SharedFFTBuffer::Consumer consumer) override
        {
            // The empty lambda discards the records, yet they still count as taken: the consumer's
            // cursor moves on and the caller gets the number drained, as it would from a container
            // that analyses them.
            return buffer.drain (consumer, -1, [] (const auto&) {});
        }

        void paintContent (juce::Graphics& g) override
        {
            namespace TC = TemplateConstantsV2;
            // Switching the card off halves the opacity of its title, from 0.7 to 0.35, which is
            // the only visible effect of the active flag.
            g.setColour (TC::Text::SECONDARY.withAlpha (active ? 0.7f : 0.35f));
            g.setFont (juce::Font (12.0f));
            g.drawFittedText (title, getLocalBounds().reduced (6), juce::Justification::centred, 2);
        }

        // The colour is fetched anew in paintContent, so a repaint is enough to pick up a changed
        // theme.
        void refreshThemeColours() override { repaint(); }

    private:
        juce::String title;
        bool active;
    };

    /** A plain card for the kinds that feed themselves (meters, loudness). */
    class SelfFedPlaceholder : public RoundedPanelBase,
                               public Theme::ThemeRefreshable
    {
    public:
        explicit SelfFedPlaceholder (juce::String titleText) : title (std::move (titleText))
        {
            setTransparentFill (true);
            setBorderThickness (0.0f);
            setInterceptsMouseClicks (false, false);
        }

        void paintContent (juce::Graphics& g) override
        {
            // This card has no active flag to reflect, so the opacity is fixed, between the two
            // values the switchable card uses.
            g.setColour (TemplateConstantsV2::Text::SECONDARY.withAlpha (0.5f));
            g.setFont (juce::Font (12.0f));
            g.drawFittedText (title, getLocalBounds().reduced (6), juce::Justification::centred, 2);
        }

        void refreshThemeColours() override { repaint(); }

    private:
        juce::String title;
    };
} // namespace

// Returns a new component owned by the caller, or nullptr for mobile, which has no container;
// callers must check before adding the result to a parent.
std::unique_ptr<juce::Component> create (GraphKind kind, Host host, ZAROLimiterAudioProcessor& processor,
                                         juce::AudioProcessorValueTreeState& tree)
{
    juce::ignoreUnused (host, processor);
    // titleTable gives nullptr for mobile, so the text is looked up only after isHostable accepts
    // the kind; otherwise the title stays empty. The four shared containers are not given this
    // title, only the cards below are.
    const auto title = GraphKinds::isHostable (kind) ? LocaleStrings::getLocalizedText (GraphKinds::titleTable (kind), tree) : juce::String();

    switch (kind)
    {
        case GraphKind::vectorscope: return std::make_unique<SharedVectorscopeContainer> (tree, false);
        // Both polar containers ignore their second argument, so the false has no effect on them.
        case GraphKind::polarSample: return std::make_unique<SharedPolarSampleContainer> (tree, false);
        case GraphKind::polarLevel: return std::make_unique<SharedPolarLevelContainer> (tree, false);
        case GraphKind::spectrum: return std::make_unique<SharedFftContainer> (tree, false);

        // Each remaining kind's container takes the place of its stand-in here once it
        // exists: the spectrogram (tree), the waveform (tree, processor, false, mode 2 for
        // tiles and 1 for windows), the meters ("METERS", processor, tree, nullptr, source 1)
        // and the loudness panel ("Loudness", processor, tree, nullptr, source 1, false).
        case GraphKind::spectrogram:
        // The card starts out active, so a first setActive (true) from a host changes nothing and
        // its title is drawn at the brighter opacity from the start.
        case GraphKind::waveform: return std::make_unique<PlaceholderContainer> (title, true);
        case GraphKind::metering:
        case GraphKind::loudness: return std::make_unique<SelfFedPlaceholder> (title);
        // Listed by name instead of through a default label, so that compilers which check
        // switches over enums can warn when a new kind is added without a case here.
        case GraphKind::mobile: break;
    }
    return nullptr;
}

std::unique_ptr<juce::Component> createWindowBackground (juce::AudioProcessorValueTreeState& tree)
{
    return std::make_unique<DynamicBackgroundContainer> (tree, true);
}
} // namespace AnalyserContainerFactory
