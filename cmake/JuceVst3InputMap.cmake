# JUCE 7.0.5's VST3 glue copies each input bus's channel map (a std::vector)
# on every process call: a heap allocation per input bus and block on the
# host's audio thread. The glue includes the header that does it through the
# module path (<juce_audio_processors/format_types/juce_VST3Common.h>), so a
# copy that takes the map by reference, placed ahead of that path, is the one
# it compiles. The copy is made from the installed JUCE at configure time,
# and only where the installed header still has the copying line.
function(velmora_keep_vst3_input_maps_in_place target)
  set(header "juce_audio_processors/format_types/juce_VST3Common.h")
  file(READ "${JUCE_MODULES_DIR}/${header}" text)

  set(copying "const auto mapping = map[busIndex];")
  string(FIND "${text}" "${copying}" at)
  if(at EQUAL -1)
    return()
  endif()

  string(REPLACE "${copying}" "const auto& mapping = map[busIndex];" text "${text}")
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/juce-vst3-input-map")
  # Written through configure_file so an unchanged copy keeps its time stamp.
  file(WRITE "${folder}/${header}.in" "${text}")
  configure_file("${folder}/${header}.in" "${folder}/${header}" COPYONLY)
  target_include_directories(${target} BEFORE PRIVATE "${folder}")
endfunction()
