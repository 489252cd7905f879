// The screens of the colour-territory game and one frame of the loop. See game.h.
#include "pellicor/game.h"

#include "pellicor/answer_pace.h"
#include "pellicor/board.h"
#include "pellicor/draw.h"

namespace pellicor {

namespace {

// Several presses since the last look count as one click.
bool Clicked(platform::Input& input) { return input.mouse_hits(platform::kMouseLeft) > 0; }

void DrawPointer(const Game& game, platform::Input& input, platform::DrawList& list, int frame) {
  list.draw_image(game.PointerImage, frame, static_cast<float>(input.mouse_x()), static_cast<float>(input.mouse_y()));
}

// A palette click naming an allowed colour makes the move; anything else makes none.
bool PaletteMove(Game& game, int player, int x, int y) {
  if (!InPalette(x, y)) return false;
  const int colour = PaletteColour(x);
  if (!IsAllowed(game, colour)) return false;
  Capture(game, player, colour);
  return true;
}

void TitleStep(Game& game, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  list.draw_image(game.TitleImage, 0, 0, 0);
  DrawPointer(game, input, list, 0);
  if (!Clicked(input)) return;
  // Zones test where the pointer is when the click is read, not where the button went down.
  const int x = input.mouse_x();
  const int y = input.mouse_y();
  if (InTwoPersonZone(x, y)) {
    game.Screen = kTwoPersonGame;
    NewBoard(game, random);
  }
  if (InComputerZone(x, y)) {
    game.Screen = kComputerGame;
    NewBoard(game, random);
    ForgetAnswer(game);
  }
}

void TwoPersonStep(Game& game, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  if (Clicked(input)) {
    const int x = input.mouse_x();
    const int y = input.mouse_y();
    if (PaletteMove(game, game.Player, x, y)) game.Player = game.Player == 1 ? 2 : 1;
    if (InNewBoardZone(x, y)) NewBoard(game, random);
    if (InBackToTitleZone(x, y)) game.Screen = kTitleScreen;
  }
  DrawBoardScreen(game, input, list);
}

void GameOverStep(Game& game, platform::Input& input, platform::DrawList& list) {
  DrawBoardScreen(game, input, list);
  DrawBanner(game, list);
  DrawPointer(game, input, list, 0);
  if (Clicked(input)) game.Screen = kTitleScreen;
}

// The person is player 1, the computer player 2. Player 4 parks the computer's turn and 3 the person's until
// the frame ends, so the computer answers a move one frame later at the soonest and the frame in between shows
// the move; with a level it pauses longer (see answer_pace.h).
void ComputerStep(Game& game, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  // Looked at every frame, so a press made while the computer is to move is spent without effect.
  const bool clicked = Clicked(input);
  if (clicked && game.Player == 1) {
    const int x = input.mouse_x();
    const int y = input.mouse_y();
    if (PaletteMove(game, 1, x, y)) {
      game.Player = 4;
      ForgetAnswer(game);
    }
    if (InNewBoardZone(x, y)) {
      NewBoard(game, random);
      ForgetAnswer(game);
    }
    if (InBackToTitleZone(x, y)) game.Screen = kTitleScreen;
  } else if (game.Player == 2 && AnswersNow(game)) {
    Capture(game, 2, ComputerAnswer(game));
    game.Player = 3;
  }
  if (game.Player == 3) game.Player = 1;
  if (game.Player == 4) game.Player = 2;
  DrawBoardScreen(game, input, list);
  AgeMark(game);
}

}  // namespace

bool LoadImages(Game& game, platform::ImageStore& images, std::string* why) {
  // The mask colour in force when a picture is loaded is the one that applies to it.
  images.set_mask_colour(kMaskColour);
  for (const PictureFile& picture : kPictures) {
    const std::string path = std::string(kPictureFolder) + "/" + picture.name;
    const platform::Image image =
        picture.strip ? images.load_strip(path, picture.frame_width, picture.frame_height, 0, picture.frames,
                                          platform::kImageDefault, why)
                      : images.load(path, platform::kImageDefault, why);
    if (!image) return false;
    game.*picture.image = image;
  }
  return true;
}

Answer LookForAnswer(platform::Input& input) {
  const bool no = input.key_hits(platform::kKeyN) > 0;
  const bool yes = input.key_hits(platform::kKeyY) > 0;
  if (yes) return Answer::FullScreen;
  if (no) return Answer::Window;
  return Answer::None;
}

void DrawQuestion(platform::DrawList& list) {
  list.draw_text(kQuestion, static_cast<float>(kQuestionX), static_cast<float>(kQuestionY));
}

bool OpenWindow(platform::Screen& screen, platform::WindowScale scale, std::string* why) {
  return screen.open_window(kScreenWidth, kScreenHeight, kWindowRate, scale, why);
}

bool OpenAnsweredScreen(platform::Screen& screen, Answer answer, platform::WindowScale scale, std::string* notice,
                        std::string* why) {
  if (answer != Answer::FullScreen) return true;
  std::string refusal;
  if (screen.open_full_screen(kScreenWidth, kScreenHeight, kFullScreenDepth, kFullScreenRate, &refusal)) return true;
  // The game plays as well in the window: say why and carry on there.
  if (notice) *notice = refusal + "; playing in the window";
  return OpenWindow(screen, scale, why);
}

bool RunFrame(Game& game, platform::Input& input, platform::DrawList& list, platform::Random& random) {
  switch (game.Screen) {
    case kTitleScreen: TitleStep(game, input, list, random); break;
    case kTwoPersonGame: TwoPersonStep(game, input, list, random); break;
    case kGameOver: GameOverStep(game, input, list); break;
    case kComputerGame: ComputerStep(game, input, list, random); break;
    default: break;
  }
  // The close box never ends the program, only Escape does; reading the request keeps it from lingering.
  input.close_requested();
  return input.key_hits(platform::kKeyEscape) > 0;
}

}  // namespace pellicor
