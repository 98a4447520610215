#pragma once

#include "platform/Element.h"

#include <memory>

class AeroNavigationBar;
class GameBorders;
class GameMenu;
class Sounds;
class TessalineGame;
class TiledBackgroundImage;

// The application's one screen: the felt, the shaded borders, the shown game
// on a layer of its own and the menu above everything. Choosing the menu's
// entry deals a new game; the last few games it replaced stay reachable
// through the navigation history. The shown game is kept centred across the
// canvas and on its bottom edge, whatever size the canvas is given.
class TessalineCanvas : public Canvas {
public:
    static constexpr int DefaultWidth = 800;
    static constexpr int DefaultHeight = 600;
    // The felt tile, and enough tiles to cover a large window.
    static constexpr const char* FeltPath = "assets/Orrendale.Lumivex.Cards/felt.png";
    static constexpr int FeltTile = 64;
    static constexpr int FeltColumns = 32;
    static constexpr int FeltRows = 24;
    // The dark bands at the edges, and the menu's fading rows.
    static constexpr int ShadeHeight = 40;
    // Where the navigation bar would sit if it were shown.
    static constexpr int NavigationBarX = 12;
    static constexpr int NavigationBarY = 8;

    static constexpr const char* EntryText = "Tessaline - medium difficulty";
    static constexpr const char* EntryPicture = "assets/Quorvane.Marlowick/Preview.png";
    // A quarter turn: the spacing a second entry on the carousel would get.
    static constexpr double EntryMarginAfter = 1.5707963267949;

    // Builds the layers and shows the menu at once.
    static std::shared_ptr<TessalineCanvas> Create();
    ~TessalineCanvas() override;

    // Shared by the table of every game dealt here; silent until the
    // application binds its four actions.
    const std::shared_ptr<::Sounds> Sounds;

    // Records every game start and every move. Never shown.
    const std::shared_ptr<AeroNavigationBar>& History() const { return history_; }
    const std::shared_ptr<GameMenu>& Menu() const { return menu_; }

private:
    TessalineCanvas();
    void Build();
    void OnEntryChosen();
    void CreateGame();
    void AtSizeChanged();
    void ShowGame(const std::shared_ptr<TessalineGame>& game);

    std::shared_ptr<TiledBackgroundImage> felt_;
    std::shared_ptr<GameBorders> borders_;
    std::shared_ptr<AeroNavigationBar> history_;
    // Holds the shown game, never more than one.
    std::shared_ptr<Canvas> content_;
    std::shared_ptr<TessalineGame> game_;
    // True for a while after each choice, so that the menu does not come
    // back under a pointer still resting where the chosen picture was.
    bool gameFocusBoost_ = false;
    std::shared_ptr<GameMenu> menu_;
};
