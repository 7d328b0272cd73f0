// A run of several pictures (TGraphicApp::MorePictures): the request read
// once (the banner, the switches, the options form), then each picture
// converted as a run of its own would convert it, with the same switches,
// to its own file. Their lines come in picture order; a picture that fails
// is told ("dudivizi: NAME: REASON") and the run goes on with the next.
//
// Batch conversions run in child processes, as many at once as the program
// may use processors: each child shares nothing with the others (the picture
// libraries keep state of their own), a crash ends one picture only, and
// its lines reach the console through the parent, in order. With the editor
// (-g), or a print queue whose jobs must come in order, the pictures are done
// one after the other in the program itself, the editors sharing one
// clipboard.
#pragma once

class TGraphicApp;

// The exit code: 0 when every picture was converted, else the first failing
// picture's code.
int RunPictures(TGraphicApp& request);
