/*
 * Reads a VST3 module's factory directly. It finds the Linux shared library in the bundle, opens
 * it with dlopen and runs ModuleEntry. It then gets the factory from GetPluginFactory and copies
 * the factory's vendor data and each class's info into a FactoryReport. OpenModule ties the
 * library to a scope, so every early return in readFactory still runs ModuleExit (when entry
 * succeeded) and dlclose. Class IDs are turned from 16 raw bytes into the four FUID words, with
 * the byte order chosen by COM_COMPATIBLE.
 */
#include "host/FactoryClasses.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstring>
#include <dlfcn.h>

namespace velmora::host
{
namespace
{
    // Most significant byte first: bytes 12 34 56 78 give 0x12345678.
    juce::uint32 bigEndianWord (const juce::uint8* b)
    {
        return ((juce::uint32) b[0] << 24) | ((juce::uint32) b[1] << 16) | ((juce::uint32) b[2] << 8) | b[3];
    }

    // Least significant byte first: bytes 12 34 56 78 give 0x78563412.
    juce::uint32 littleEndianWord (const juce::uint8* b)
    {
        return ((juce::uint32) b[3] << 24) | ((juce::uint32) b[2] << 16) | ((juce::uint32) b[1] << 8) | b[0];
    }

    // Keeps dlopen/dlclose and the module's entry/exit calls paired.
    class OpenModule
    {
    public:
        explicit OpenModule (const juce::File& binary)
            : handle (dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL))
        {
            if (handle == nullptr)
                return;

            using EntryFunction = bool (*) (void*);

            // A missing ModuleEntry leaves entered false, which readFactory reports as a failure
            // just like an entry call that returns false.
            if (auto entry = reinterpret_cast<EntryFunction> (dlsym (handle, "ModuleEntry")))
                entered = entry (handle);
        }

        ~OpenModule()
        {
            if (handle == nullptr)
                return;

            using ExitFunction = bool (*)();

            // ModuleExit only follows a successful ModuleEntry; dlclose runs either way.
            if (entered)
                if (auto exitFunction = reinterpret_cast<ExitFunction> (dlsym (handle, "ModuleExit")))
                    exitFunction();

            dlclose (handle);
        }

        bool isOpen() const noexcept { return handle != nullptr; }
        bool isEntered() const noexcept { return entered; }

        Steinberg::IPluginFactory* createFactory() const
        {
            using FactoryFunction = Steinberg::IPluginFactory* (PLUGIN_API*) ();
            auto function = reinterpret_cast<FactoryFunction> (dlsym (handle, "GetPluginFactory"));
            return function != nullptr ? function() : nullptr;
        }

    private:
        void* handle = nullptr;
        bool entered = false;

        JUCE_DECLARE_NON_COPYABLE (OpenModule)
    };

    // The SDK's fixed char arrays need no terminator when full, so strnlen caps the length at the
    // array's size.
    juce::String fromChars (const char* text, size_t capacity)
    {
        return juce::String::fromUTF8 (text, (int) strnlen (text, capacity));
    }

    void readClass (Steinberg::IPluginFactory& factory, Steinberg::IPluginFactory2* factory2, int index, FactoryClass& out)
    {
        // Each query writes into out only on kResultOk, so a failing one leaves that half of the
        // FactoryClass at its defaults, independently of the other.
        Steinberg::PClassInfo info {};

        if (factory.getClassInfo (index, &info) == Steinberg::kResultOk)
        {
            // cid is a 16-char array, viewed here as unsigned bytes for the word conversion.
            out.classIdWords = classIdWordsFromBytes (reinterpret_cast<const juce::uint8 (&)[16]> (info.cid));
            out.category = fromChars (info.category, sizeof (info.category));
            out.name = fromChars (info.name, sizeof (info.name));
            out.cardinality = info.cardinality;
        }

        Steinberg::PClassInfo2 info2 {};

        // factory2 is null when the factory lacks IPluginFactory2, and then hasExtendedInfo stays
        // false.
        if (factory2 != nullptr && factory2->getClassInfo2 (index, &info2) == Steinberg::kResultOk)
        {
            out.hasExtendedInfo = true;
            out.classFlags = info2.classFlags;
            out.subCategories = fromChars (info2.subCategories, sizeof (info2.subCategories));
            out.vendor = fromChars (info2.vendor, sizeof (info2.vendor));
            out.version = fromChars (info2.version, sizeof (info2.version));
            out.sdkVersion = fromChars (info2.sdkVersion, sizeof (info2.sdkVersion));
        }
    }
} // namespace

std::array<juce::uint32, 4> classIdWordsFromBytes (const juce::uint8 (&b)[16])
{
   #if COM_COMPATIBLE
    // Word 1 little-endian, word 2 as its high then low half, each little-endian.
    const auto word2 = ((juce::uint32) b[5] << 24) | ((juce::uint32) b[4] << 16) | ((juce::uint32) b[7] << 8) | b[6];
    // Example with bytes 00 to 0F: the words are 0x03020100, 0x05040706, 0x08090A0B and
    // 0x0C0D0E0F.
    return { littleEndianWord (b), word2, bigEndianWord (b + 8), bigEndianWord (b + 12) };
   #else
    // Every word is big-endian here, so bytes 00 to 0F give 0x00010203, 0x04050607, 0x08090A0B and
    // 0x0C0D0E0F.
    juce::ignoreUnused (littleEndianWord);
    return { bigEndianWord (b), bigEndianWord (b + 4), bigEndianWord (b + 8), bigEndianWord (b + 12) };
   #endif
}

// The architecture folder is fixed, and the library is named after the bundle: Foo.vst3 gives
// Foo.vst3/Contents/x86_64-linux/Foo.so.
juce::File moduleBinaryInBundle (const juce::File& bundle)
{
    return bundle.getChildFile ("Contents")
                 .getChildFile ("x86_64-linux")
                 .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
}

juce::Result readFactory (const juce::File& bundle, FactoryReport& report)
{
    const auto binary = moduleBinaryInBundle (bundle);
    // module lives until the function returns, so the factory is released below while the library
    // is still loaded.
    OpenModule module (binary);

    if (! module.isOpen())
        return juce::Result::fail ("cannot open " + binary.getFullPathName() + ": " + juce::String (dlerror()));

    if (! module.isEntered())
        return juce::Result::fail ("the module's entry point failed or is missing");

    auto* factory = module.createFactory();

    if (factory == nullptr)
        return juce::Result::fail ("GetPluginFactory is missing or returned null");

    Steinberg::PFactoryInfo factoryInfo {};
    // The result is not checked; factoryInfo starts zeroed, so a failing call leaves empty strings
    // and zero flags.
    factory->getFactoryInfo (&factoryInfo);
    report.vendor = fromChars (factoryInfo.vendor, sizeof (factoryInfo.vendor));
    report.url = fromChars (factoryInfo.url, sizeof (factoryInfo.url));
    report.email = fromChars (factoryInfo.email, sizeof (factoryInfo.email));
    report.flags = factoryInfo.flags;

    Steinberg::IPluginFactory2* factory2 = nullptr;

    // The pointer is reset on any result but kResultOk, so only a successful query's interface is
    // used and released.
    if (factory->queryInterface (Steinberg::IPluginFactory2_iid, reinterpret_cast<void**> (&factory2)) != Steinberg::kResultOk)
        factory2 = nullptr;

    // Cleared so a reused report holds only this module's classes. emplace_back default-constructs
    // each entry before readClass fills it.
    report.classes.clear();

    for (int i = 0; i < factory->countClasses(); ++i)
        readClass (*factory, factory2, i, report.classes.emplace_back());

    if (factory2 != nullptr)
        factory2->release();

    factory->release();
    return juce::Result::ok();
}
} // namespace velmora::host
