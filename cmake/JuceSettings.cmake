# Settings shared by every JUCE target of the project: keep the build lean and
# the VST3 class IDs stable.
set(VELMORA_JUCE_DEFINITIONS
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_VST3_CAN_REPLACE_VST2=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_STRICT_REFCOUNTEDPOINTER=1)

# JUCE's core headers for a library that uses its types (juce::String,
# juce::File) but compiles none of JUCE itself: the executable or module it
# ends up in brings the compiled module, through the plug-in's core library
# or the test host's library. JUCE is compiled once per binary that way.
add_library(velmora_juce_core_headers INTERFACE)
target_include_directories(velmora_juce_core_headers INTERFACE
  $<TARGET_PROPERTY:juce_core,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(velmora_juce_core_headers INTERFACE
  $<TARGET_PROPERTY:juce_core,INTERFACE_COMPILE_DEFINITIONS>
  ${VELMORA_JUCE_DEFINITIONS})
