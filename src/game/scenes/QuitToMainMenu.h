// Leaving the running game for a screen of the front end.
#pragma once

namespace Vesk {

class VeskScene;

// Stops the sounds and the ambience, ends the tutorial's steps and box and fades the scene out to the main menu.
void QuitToMainMenu(VeskScene *scene);
// The same to the credits, and the music fades out.
void QuitToCredits(VeskScene *scene);

}  // namespace Vesk
