/*
 * Parses command-line arguments into RenderOptions through one table of options, each with a name,
 * an optional value placeholder, a help line and a handler; the same table drives both parsing and
 * the help text. Parsing walks the arguments left to right, a value option takes the next
 * argument, and the first failing handler stops it with its message. Numbers must be the whole
 * argument as one finite decimal, and file arguments resolve against the working folder or, for a
 * leading "~/", the home folder.
 */
#include "render/RenderOptions.h"

#include "NumberText.h"
#include "ParameterTable.h"
#include "render/WavInput.h"

#include <cmath>
#include <functional>

namespace velmora::render
{
namespace
{
    using Handler = std::function<juce::Result (const juce::String& value, RenderOptions&)>;

    // One entry per option; an option with a value takes the next argument.
    struct RenderOption
    {
        const char* name;
        // The table is searched by exact match on this text, and help prints it as written.
        const char* valueName; // null for a plain switch
        const char* help;
        // Switches receive an empty string, which their handlers ignore.
        Handler apply;
    };

    // A path below `folder`. The framework would read a leading "~" as
    // someone's home folder; here "~x.wav" is a file of that name.
    juce::File below (const juce::File& folder, const juce::String& path)
    {
        // "~x.wav" becomes "./~x.wav" under the folder, so it names a file literally called
        // ~x.wav.
        return folder.getChildFile (path.startsWithChar ('~') ? "./" + path : path);
    }

    juce::File fileArgument (const juce::String& value)
    {
        // Only "~/" means the home folder: "~/a.wav" becomes a.wav under home, while "~x/a.wav"
        // falls to the working folder.
        if (value.startsWith ("~/"))
            return below (juce::File::getSpecialLocation (juce::File::userHomeDirectory), value.substring (2));

        return below (juce::File::getCurrentWorkingDirectory(), value);
    }

    // An option that names a file. An empty name would otherwise be read as
    // the current folder, and any message would then name that folder.
    Handler fileOption (const char* option, const char* whatItNeeds, juce::File RenderOptions::* target)
    {
        // The captured pointers are to string literals and the member pointer picks the field, so
        // one factory serves all four file options.
        return [option, whatItNeeds, target] (const juce::String& v, RenderOptions& o)
        {
            if (v.isEmpty())
                return juce::Result::fail (juce::String (option) + " needs " + whatItNeeds);
            // Resolved when the argument is parsed, so a later change of working folder does not
            // move the file.
            o.*target = fileArgument (v);
            return juce::Result::ok();
        };
    }

    // The whole text must be one finite decimal number: "0.5.5" or "48000-1"
    // is a typo, not 0.5 or 48000.
    bool parseNumber (const juce::String& text, double& number)
    {
        // Spaces around the number are allowed; first and last then span the remaining bytes.
        const auto trimmed = text.trim().toStdString();
        const char* first = trimmed.data();
        const char* last = first + trimmed.size();
        const auto scanned = scanNumber (first, last);

        // Besides the scanner's own refusal flags, any text left after the number fails, e.g.
        // "0.5.5" stops at the second dot, and a non-finite value fails.
        if (! scanned.found || scanned.end != last || scanned.spelledOut || scanned.openExponent
            || scanned.doubleSign || ! std::isfinite (scanned.value))
            return false;

        // The output is written only on success, so a refused text leaves the caller's number
        // unchanged.
        number = scanned.value;
        return true;
    }

    // --param ID=VALUE: an ID of the parameter table and a number its row
    // allows, inside the range and a whole number for a choice or a switch.
    // The range is judged on the float the plug-in will hold, and that float
    // is what the plug-in gets: a float holds Elasticity's end, 0.9, as
    // 0.89999998, and a typed "0.9" is that very end, not a step beyond it.
    // A refusal quotes the number as typed, since printed back it could read
    // as the end it lies beyond.
    juce::Result addParameter (const juce::String& argument, RenderOptions& o)
    {
        // Splits at the first '=', so "a=b=c" gives ID "a" and value "b=c", which then fails as a
        // number.
        const auto id = argument.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto typed = argument.fromFirstOccurrenceOf ("=", false, false).trim();
        double value = 0.0;

        // Without '=' the ID would be the whole argument, so the missing sign is refused on its
        // own terms.
        if (id.isEmpty() || ! argument.contains ("=") || ! parseNumber (typed, value))
            return juce::Result::fail ("--param needs ID=VALUE with a number, got \"" + argument + "\"");

        const auto* p = findParameterInfo (id.toStdString());

        // An unknown ID is refused here, at parse time, before any plug-in is loaded.
        if (p == nullptr)
            return juce::Result::fail ("--param: the plug-in has no parameter \"" + id + "\" (see --list-params)");

        const bool wholeOnly = p->kind != ParameterKind::real;
        const float held = toFloatSaturating (value);

        // The whole-number test uses the typed double, so 1.5 for a choice is refused even when it
        // lies within the range.
        if (held < p->range.start || held > p->range.end || (wholeOnly && value != std::floor (value)))
            return juce::Result::fail ("--param " + id + " takes " + (wholeOnly ? "a whole number " : "a value ") + "from "
                                       + juce::String (p->range.start) + " to " + juce::String (p->range.end) + ", got "
                                       + typed + " (see --list-params)");

        // The converted float is stored, not the typed double; repeats of one ID are all kept, in
        // order.
        o.parameters.emplace_back (id, held);
        return juce::Result::ok();
    }

    const std::vector<RenderOption>& optionTable()
    {
        // Built once on first use; its order is the order of the help text.
        static const std::vector<RenderOption> table {
            { "--input", "FILE", "main input WAV (default: a generated bass line with a kick on the sidechain)",
              fileOption ("--input", "a file name", &RenderOptions::inputFile) },
            { "--sidechain", "FILE", "sidechain WAV; enables the sidechain bus and \"External Sidechain\"",
              fileOption ("--sidechain", "a file name", &RenderOptions::sidechainFile) },
            { "--output", "FILE", "output WAV (default: velmora-render.wav)",
              fileOption ("--output", "a file name", &RenderOptions::outputFile) },
            { "--plugin", "PATH", "Velmora.vst3 bundle to load (default: ~/.vst3/Velmora.vst3 if installed, else the one built beside this tool)",
              fileOption ("--plugin", "the path of a Velmora.vst3 bundle", &RenderOptions::bundle) },
            { "--rate", "HZ", "sample rate; must match the input file's (default: the file's, 48000 for the demo)",
              [] (const juce::String& v, RenderOptions& o)
              {
                  // Both bounds are inclusive, and text that is not one finite number is refused
                  // before the range is checked.
                  if (! parseNumber (v, o.sampleRate) || o.sampleRate < minSampleRate || o.sampleRate > maxSampleRate)
                      return juce::Result::fail ("--rate needs a rate between 8000 and 768000 Hz, got \"" + v + "\"");
                  return juce::Result::ok();
              } },
            { "--block", "N", "host block size in samples (default: 512)",
              [] (const juce::String& v, RenderOptions& o)
              {
                  double n = 0.0;
                  // Read as a double first, so "512.0" passes while "512.5" or "0" fails; the
                  // 65536 cap keeps the int cast exact.
                  if (! parseNumber (v, n) || n < 1.0 || n > 65536.0 || n != std::floor (n))
                      return juce::Result::fail ("--block needs a whole number from 1 to 65536, got \"" + v + "\"");
                  o.blockSize = (int) n;
                  return juce::Result::ok();
              } },
            { "--seconds", "S", "length of the generated demo (default: 8)",
              [] (const juce::String& v, RenderOptions& o)
              {
                  // The length must be above zero and at most 600 seconds, so "0" and "601" are
                  // refused.
                  if (! parseNumber (v, o.demoSeconds) || o.demoSeconds <= 0.0 || o.demoSeconds > 600.0)
                      return juce::Result::fail ("--seconds needs a length above 0 and at most 600, got \"" + v + "\"");
                  return juce::Result::ok();
              } },
            { "--preset", "NAME", "start from a factory or user preset (exact name; a user preset wins)",
              [] (const juce::String& v, RenderOptions& o)
              {
                  // An empty name is refused here, before any preset lookup runs.
                  if (v.isEmpty())
                      return juce::Result::fail ("--preset needs a preset name");
                  o.presetName = v;
                  return juce::Result::ok();
              } },
            { "--param", "ID=VALUE", "set a parameter to a plain value, e.g. mass=0.8, detectMode=0 (see --list-params; repeatable)",
              addParameter },
            { "--float", nullptr, "write 32-bit float samples, which keep peaks above full scale (default: 24-bit PCM)",
              [] (const juce::String&, RenderOptions& o) { o.floatOutput = true; return juce::Result::ok(); } },
            { "--bypass", nullptr, "render with the host's bypass on, lined up with a normal render, for comparisons",
              [] (const juce::String&, RenderOptions& o) { o.bypass = true; return juce::Result::ok(); } },
            { "--list-params", nullptr, "list every parameter: ID, name, range, default, unit or choices",
              [] (const juce::String&, RenderOptions& o) { o.listParameters = true; return juce::Result::ok(); } },
            { "--list-presets", nullptr, "list the factory presets by category and the user's presets",
              [] (const juce::String&, RenderOptions& o) { o.listPresets = true; return juce::Result::ok(); } },
            { "--help", nullptr, "show this text",
              [] (const juce::String&, RenderOptions& o) { o.showHelp = true; return juce::Result::ok(); } },
        };

        return table;
    }
} // namespace

juce::Result parseArguments (const juce::StringArray& arguments, RenderOptions& options)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const RenderOption* option = nullptr;

        // Matching is exact, so "--rate=48000" is an unknown argument; "-h" is accepted as the
        // same option as --help.
        for (const auto& candidate : optionTable())
            if (argument == candidate.name || (argument == "-h" && juce::String (candidate.name) == "--help"))
                option = &candidate;

        if (option == nullptr)
            return juce::Result::fail ("unknown argument \"" + argument + "\" (see --help)");

        juce::String value;

        if (option->valueName != nullptr)
        {
            // A value option as the last argument fails rather than reading past the end.
            if (i + 1 >= arguments.size())
                return juce::Result::fail (juce::String (option->name) + " needs " + option->valueName);

            // The next argument is taken verbatim even when it starts with "--", so "--output
            // --float" names a file called --float.
            value = arguments[++i];
        }

        // Handlers run as arguments are met, so a later option overwrites an earlier one, except
        // --param, which appends.
        if (auto result = option->apply (value, options); result.failed())
            return result;
    }

    return juce::Result::ok();
}

juce::String helpText (const juce::File& defaultBundle, const juce::String& defaultBundleOrigin)
{
    juce::String text;
    text << "velmora-render: renders audio through the Velmora VST3 plug-in offline.\n\n"
         << "Usage: velmora-render [options]\n\n";

    for (const auto& option : optionTable())
    {
        // The name and placeholder are padded to 20 columns, so "--param ID=VALUE" at 16
        // characters keeps the help texts aligned.
        auto left = juce::String (option.name) + (option.valueName != nullptr ? " " + juce::String (option.valueName) : juce::String());
        text << "  " << left.paddedRight (' ', 20) << option.help << "\n";
    }

    // The default bundle is passed in rather than searched for here, so the caller decides what
    // the text reports.
    text << "\nWithout --plugin this tool loads "
         << (defaultBundle == juce::File() ? juce::String ("nothing: no installed or built bundle was found")
                                           : defaultBundle.getFullPathName().quoted() + " (" + defaultBundleOrigin + ")")
         << ".\n";

    text << "\nWithout --input the tool renders a generated bass line, with the kick pattern on the\n"
         << "sidechain bus and \"External Sidechain\" on. A --preset is applied first; a routed\n"
         << "sidechain then turns \"External Sidechain\" on, and --param options override both.\n"
         << "Latency: like a DAW bouncing with delay compensation, the input is followed by the\n"
         << "plug-in's reported latency in silence and that many samples are cut from the start of\n"
         << "the output, so the output has the input's length and lines up with it. --bypass runs\n"
         << "the host's bypass, through which the plug-in passes its input undelayed, so nothing is\n"
         << "cut and the output again lines up with the input.\n"
         << "Input WAV files: PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo, 8000 to\n"
         << "768000 Hz; a damaged or truncated file is refused. The output is written beside its\n"
         << "target and renamed over it only when the render has succeeded; an output that is one\n"
         << "of the inputs, or that is not a regular file, is refused. 24-bit output clips samples\n"
         << "beyond full scale, with a warning; --float keeps them.\n"
         << "Exit status: 0 on success, 1 with a message on standard error otherwise.\n";
    return text;
}
} // namespace velmora::render
