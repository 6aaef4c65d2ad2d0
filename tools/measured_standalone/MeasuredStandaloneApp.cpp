#include "measured_standalone/ScenarioRunner.h"
#include "standalone/CustomStandaloneFilterApp.h"

namespace
{
/** The standalone program as the measuring scripts run it: the shipped program's application,
    walking the scenario named by "--scenario <file>". A step that cannot be carried out ends
    the program, so a measurement never runs in the wrong situation. */
class MeasuredStandaloneApp final : public CustomStandaloneFilterApp
{
public:
    ~MeasuredStandaloneApp() override { scenario.reset(); }

    void initialise (const juce::String& commandLine) override
    {
        CustomStandaloneFilterApp::initialise (commandLine);

        const auto scenarioFile = ScenarioRunner::scenarioFileFrom (commandLine);
        if (scenarioFile == juce::File())
            return;

        scenario = ScenarioRunner::start (scenarioFile, *mainWindow, [this] (bool succeeded)
        {
            if (! succeeded)
            {
                setApplicationReturnValue (3);
                quit();
            }
        });

        if (scenario == nullptr)
        {
            setApplicationReturnValue (2);
            quit();
        }
    }

    void shutdown() override
    {
        scenario.reset();
        CustomStandaloneFilterApp::shutdown();
    }

private:
    std::unique_ptr<ScenarioRunner> scenario;
};

juce::JUCEApplicationBase* createMeasuredStandaloneApp() { return new MeasuredStandaloneApp(); }
} // namespace

int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &createMeasuredStandaloneApp;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
