// SDL's browser audio calls these runtime helpers from inline script; emscripten does not link
// them in on its own, so this library asks for them.
mergeInto(LibraryManager.library, {
  nestfall_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  nestfall_sdl_audio_deps: function() {}
});
