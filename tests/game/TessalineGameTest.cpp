/*
 * Tests the whole card game: where its parts lie, how it deals, which lifts and drops its rules
 * allow, and what a win shows. The fixture deals a seeded game on a headless stage before each
 * test, and a test either inspects that deal or calls Arrange to put a hand-made position in its
 * place. Rules are asked directly of the cards, while counting, sounds and pictures are checked
 * through simulated pointer moves and drags. Delayed effects come due only as the driver moves its
 * clock on, so the order and length of the Advance calls are part of what is tested.
 */
#include "TessalineGameFixture.h"

#include "toolkit/LumivexSharedExtensions.h"

#include <set>
#include <utility>

class TessalineGameTest : public TessalineGameFixture {
protected:
    using Layout = std::vector<std::pair<std::string, std::string>>;

    // A fresh game whose stacks hold exactly the listed cards, bottom first
    // ("PlayStack 0" -> "KS QH JC"); every other card is set aside on a stack
    // that is not on the table and that no rule looks at.
    void Arrange(const Layout& layout)
    {
        // The old game leaves the stage so that pointer input meets only the new one. Cards and
        // stacks fetched before this call belong to the old game, so look them up again with
        // CardNamed and StackNamed afterwards.
        driver.Stage()->RemoveChild(game);
        game = NewGame();
        // Held in a member so that the stack lives on after Arrange returns, along with the cards
        // left on it.
        aside = CardStack::Create();
        // Walks the deck's own list rather than the stacks' lists, because attaching a card takes
        // it out of the stack it was dealt to.
        for (const auto& card : game->MyDeck->Cards)
            card->AttachToStack(aside);
        // Entries are applied in the order listed and names from left to right, so "KS QH JC"
        // leaves JC on top. A caller can rely on this order when attaching a card has effects of
        // its own, as the winning test does with its Kings.
        for (const auto& [stackName, cards] : layout) {
            auto stack = StackNamed(stackName);
            std::istringstream names(cards);
            for (std::string name; names >> name;)
                CardNamed(name)->AttachToStack(stack);
        }
        // Runs only when every card is in place, so that each stack updates with its full
        // contents.
        for (const auto& stack : *game->MyDeck->Stacks)
            stack->Update();
    }

    std::shared_ptr<CardStack> aside;
};

TEST_F(TessalineGameTest, StacksReachTheTableFoundationsFirstThenCellsThenColumns)
{
    struct Expected {
        std::string name;
        int x, y;
        Point margin;
    };
    // The order is that of the table's list: indexes 0 to 3 are foundations, 4 to 7 cells, 8 to 15
    // columns. Foundations and cells stand 84 apart and columns 96, so the last column lies at 24
    // + 7 * 96 = 696. The margin is the offset from one card to the next: 20 down in a column,
    // none on a foundation.
    const std::vector<Expected> expected = {
        {"GoalStack 0", 452, 48, {0, 0}},   {"GoalStack 1", 536, 48, {0, 0}},   {"GoalStack 2", 620, 48, {0, 0}},
        {"GoalStack 3", 704, 48, {0, 0}},   {"TempStack 0", 24, 48, {0, 12}},   {"TempStack 1", 108, 48, {0, 12}},
        {"TempStack 2", 192, 48, {0, 12}},  {"TempStack 3", 276, 48, {0, 12}},  {"PlayStack 0", 24, 192, {0, 20}},
        {"PlayStack 1", 120, 192, {0, 20}}, {"PlayStack 2", 216, 192, {0, 20}}, {"PlayStack 3", 312, 192, {0, 20}},
        {"PlayStack 4", 408, 192, {0, 20}}, {"PlayStack 5", 504, 192, {0, 20}}, {"PlayStack 6", 600, 192, {0, 20}},
        {"PlayStack 7", 696, 192, {0, 20}},
    };
    const auto& stacks = *game->MyDeck->Stacks;
    // Stops the test on a mismatch, since the loop below indexes both lists by the same number.
    ASSERT_EQ(stacks.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < stacks.Count(); ++i) {
        SCOPED_TRACE(expected[i].name);
        auto stack = stacks.At(i);
        EXPECT_EQ(stack->Name, expected[i].name);
        EXPECT_EQ(stack->LocationX(), expected[i].x);
        EXPECT_EQ(stack->LocationY(), expected[i].y);
        EXPECT_EQ(stack->CardMargin, expected[i].margin);
        // The stack's own location and the position of its container are separate values and have
        // to agree.
        EXPECT_EQ((Point{stack->Container()->Left(), stack->Container()->Top()}),
                  (Point{double(expected[i].x), double(expected[i].y)}));
    }
    // Compares pointers: the lists by role have to hold the very stacks that are on the table, not
    // equal copies. The offsets 4 and 8 skip the groups that come before.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game->GoalStacks->At(i), stacks.At(i));
        EXPECT_EQ(game->TempStacks->At(i), stacks.At(4 + i));
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(game->PlayStacks->At(i), stacks.At(8 + i));
}

TEST_F(TessalineGameTest, DealsEveryCardFaceUpFannedDownTheColumns)
{
    EXPECT_TRUE(game->MyDeck->UnusedCards.empty());
    std::set<std::pair<int, int>> identities;
    // Four columns of 7 and four of 6 make 28 + 24 = 52, the whole deck.
    const std::vector<int> counts = {7, 7, 7, 7, 6, 6, 6, 6};
    for (int i = 0; i < 8; ++i) {
        auto column = game->PlayStacks->At(i);
        ASSERT_EQ(column->Cards->Count(), counts[i]);
        for (int j = 0; j < counts[i]; ++j) {
            auto card = column->Cards->At(j);
            SCOPED_TRACE(card->ToString());
            // Columns step 96 across and cards 20 down, so the third card of the second column (i
            // = 1, j = 2) lies at (120, 232).
            EXPECT_EQ((Point{double(card->LocationX()), double(card->LocationY())}),
                      (Point{24.0 + 96 * i, 192.0 + 20 * j}));
            EXPECT_EQ(card->VisibleSide(), 0);
            // Only the top card can be lifted in any deal. Whether a lower one can depends on the
            // cards it carries, so nothing is claimed about those.
            if (j == counts[i] - 1) {
                EXPECT_TRUE(card->ValidateDragStart());
            }
            identities.insert({card->Info->Suit, card->Info->Rank});
        }
    }
    // A set drops repeats, so 52 entries from 52 dealt cards mean that no suit and rank came
    // twice.
    EXPECT_EQ(identities.size(), 52u);
    // Index 6 is the top of a column of seven, at 192 + 6 * 20 = 312; index 5 is the top of a
    // column of six, at 292.
    auto top0 = game->PlayStacks->At(0)->Cards->At(6);
    auto top7 = game->PlayStacks->At(7)->Cards->At(5);
    EXPECT_EQ((Point{double(top0->LocationX()), double(top0->LocationY())}), (Point{24, 312}));
    EXPECT_EQ((Point{double(top7->LocationX()), double(top7->LocationY())}), (Point{696, 292}));
    for (const auto& stack : {game->GoalStacks, game->TempStacks})
        for (const auto& s : *stack)
            EXPECT_EQ(s->Cards->Count(), 0);
}

TEST_F(TessalineGameTest, SetUpWritesItsConsoleLinesInOrder)
{
    // Compares the complete log of the one game made by the fixture, so an extra line fails too.
    // The trailing spaces are part of the text.
    EXPECT_EQ(ConsoleLines(),
              (std::vector<std::string>{"--- tessaline ---", "adding card infos... ", "creating stacklists... ",
                                        "creating goalstack... ", "creating tempstack... ", "creating playstack... "}));
}

TEST_F(TessalineGameTest, LaysTheTextKingsStatusAndTableOutBottomToTop)
{
    EXPECT_EQ(game->Width(), 800);
    EXPECT_EQ(game->Height(), 600);
    EXPECT_EQ(game->History, nullptr);
    // Children are listed bottom to top, so the table comes last and its cards cover the text, the
    // kings and the status.
    const auto& children = game->Children();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], game->GameOverBox());
    EXPECT_EQ(children[2], game->MyStatus->Container());
    EXPECT_EQ(children[3], game->MyDeck->Container());

    auto box = game->GameOverBox();
    EXPECT_EQ((Point{box->Left(), box->Top()}), (Point{0, 300}));
    EXPECT_EQ(box->Width(), 800);
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(box->TextAlignment(), TextAlignment::Center);
    EXPECT_EQ(box->Foreground(), Colors::White);
    EXPECT_TRUE(box->TransparentBackground());
    EXPECT_EQ(box->BorderThickness(), 0);
    EXPECT_TRUE(box->IsReadOnly());
    EXPECT_EQ(box->FontSize(), 24);

    // The pictures are 32 wide at the panel's left corner, so they span 384 to 416 and are centred
    // on 400, the middle of the table, although the panel itself is 96 wide.
    auto kings = children[1];
    EXPECT_EQ((Point{kings->Left(), kings->Top()}), (Point{384, 80}));
    EXPECT_EQ((std::pair{kings->Width(), kings->Height()}), (std::pair{96.0, 96.0}));
    auto kingsPanel = std::dynamic_pointer_cast<Panel>(kings);
    ASSERT_TRUE(kingsPanel);
    EXPECT_EQ(kingsPanel->Children(),
              (std::vector<std::shared_ptr<Element>>{game->KingRight(), game->KingLeft(), game->KingSmile()}));
    for (const auto& king : {game->KingRight(), game->KingLeft(), game->KingSmile()}) {
        EXPECT_EQ((Point{king->Left(), king->Top()}), (Point{0, 0}));
        EXPECT_EQ((std::pair{king->Width(), king->Height()}), (std::pair{32.0, 32.0}));
    }
    // Until the pointer first moves, both looking pictures are visible together; a move then
    // leaves just one of them.
    EXPECT_TRUE(game->KingRight()->IsVisible());
    EXPECT_TRUE(game->KingLeft()->IsVisible());
    EXPECT_FALSE(game->KingSmile()->IsVisible());

    auto status = game->MyStatus->Container();
    EXPECT_EQ((Point{status->Left(), status->Top()}), (Point{300, 540}));
    // The score line stays empty while the other two are filled, since the status panel skips a
    // negative value.
    EXPECT_EQ(game->MyStatus->ScoreBox()->Text(), "");
    EXPECT_EQ(MovesText(), "Moves: 0");
    EXPECT_EQ(CardsLeftText(), "Cards left: 52");
    EXPECT_EQ((std::pair{game->MyDeck->Container()->Width(), game->MyDeck->Container()->Height()}),
              (std::pair{800.0, 600.0}));
}

// Shown with no navigation bar, a drop still counts as a move, once, and
// leaves the card where it was dropped.
TEST_F(TessalineGameTest, WithoutAHistoryBarADropIsCountedOnce)
{
    ASSERT_EQ(game->History, nullptr);
    const auto& column = game->PlayStacks->At(0)->Cards;
    auto card = column->At(column->Count() - 1);
    auto cell = StackNamed("TempStack 0");
    // Counted before the drop, so that the comparison below covers only sounds played from here
    // on.
    int deals = Played(Sounds_Assets::deal);
    DragTo(card, cell);
    // Leaves time for any delayed second move to happen and be noticed.
    driver.Advance(1000);
    EXPECT_EQ(card->CurrentStack(), cell);
    EXPECT_EQ(cell->Cards->Count(), 1);
    EXPECT_EQ(MovesText(), "Moves: 1");
    EXPECT_EQ(Played(Sounds_Assets::deal), deals) << "nothing was moved again";
}

TEST_F(TessalineGameTest, TheKingLooksTowardsThePointersHalfOfTheTable)
{
    // The halves meet at x = 400, which already counts as right, while 399 is still left. The
    // closing 0 comes after two right-hand cases, so it also shows the king turning back.
    const std::vector<std::pair<double, bool>> cases = {{10, true}, {399, true}, {400, false}, {790, false}, {0, true}};
    for (const auto& [x, left] : cases) {
        SCOPED_TRACE(x);
        driver.Move(x, 450);
        EXPECT_EQ(game->KingLeft()->IsVisible(), left);
        EXPECT_EQ(game->KingRight()->IsVisible(), !left);
    }
}

TEST_F(TessalineGameTest, TwoGamesAreDealtIndependently)
{
    auto deal = [](const TessalineGame& g) {
        std::vector<std::string> cards;
        for (const auto& column : *g.PlayStacks)
            for (const auto& card : *column->Cards)
                cards.push_back(card->ToString());
        return cards;
    };
    // NewGame does not seed again, so this deal draws on from where the first one left the random
    // numbers and comes out different, yet the same on each run.
    auto second = NewGame();
    EXPECT_NE(deal(*game), deal(*second));
    // Each game has a full deck of its own; a shared one would show up here as a wrong count.
    EXPECT_EQ(second->MyDeck->Cards.size(), 52u);
    EXPECT_EQ(game->MyDeck->Cards.size(), 52u);
}

// Each case lays out a position, then asks the pressed card whether it may be
// lifted and, with a target, whether the target takes it.
TEST_F(TessalineGameTest, RulesForLiftingAndDropping)
{
    struct Case {
        std::string what;
        Layout layout;
        std::string card;
        std::string target; // empty: only the lift is asked
        bool lifts;
        bool drops;
    };
    // Stops at the Queen, twelve cards in all, so that cases can add the King themselves or test
    // it as the next card.
    const std::string fullHearts = "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH";
    // Where a card lifts but does not drop, the refusal comes from the target alone: QC lifts as a
    // single card, but black does not go on the black KS. Where lifting fails, the carried cards
    // or the foundation are the cause: in "QS JH 10S 8H" the first pairs follow, but 8H does not
    // follow 10S, so the whole run stays.
    const std::vector<Case> cases = {
        // Columns: the other colour, one below in face value.
        {"red queen on a black king", {{"PlayStack 0", "KS"}, {"PlayStack 1", "QH"}}, "QH", "PlayStack 0", true, true},
        {"same colour", {{"PlayStack 0", "KS"}, {"PlayStack 1", "QC"}}, "QC", "PlayStack 0", true, false},
        {"two below", {{"PlayStack 0", "KS"}, {"PlayStack 1", "JH"}}, "JH", "PlayStack 0", true, false},
        {"one above", {{"PlayStack 0", "JS"}, {"PlayStack 1", "QH"}}, "QH", "PlayStack 0", true, false},
        {"ace on a two of the other colour",
         {{"PlayStack 0", "2S"}, {"PlayStack 1", "AH"}},
         "AH",
         "PlayStack 0",
         true,
         true},
        {"nothing on an ace", {{"PlayStack 0", "AS"}, {"PlayStack 1", "2H"}}, "2H", "PlayStack 0", true, false},
        {"king on no column card", {{"PlayStack 0", "AH"}, {"PlayStack 1", "KS"}}, "KS", "PlayStack 0", true, false},
        {"king to an empty column", {{"PlayStack 1", "KS"}}, "KS", "PlayStack 0", true, true},
        {"cell card onto a column", {{"PlayStack 0", "KS"}, {"TempStack 2", "QD"}}, "QD", "PlayStack 0", true, true},
        // Runs: any length, onto a fitting top or an empty column.
        {"run onto a fitting top",
         {{"PlayStack 0", "KH"}, {"PlayStack 1", "9C QS JH 10S"}},
         "QS",
         "PlayStack 0",
         true,
         true},
        {"run whose first card does not fit",
         {{"PlayStack 0", "KS"}, {"PlayStack 1", "9C QS JH 10S"}},
         "QS",
         "PlayStack 0",
         true,
         false},
        {"long run onto the only empty column with every cell full",
         {{"PlayStack 1", "KS QH JC 10D 9S 8H 7C"},
          {"PlayStack 2", "2C"},
          {"PlayStack 3", "3C"},
          {"PlayStack 4", "4C"},
          {"PlayStack 5", "5C"},
          {"PlayStack 6", "6C"},
          {"PlayStack 7", "8C"},
          {"TempStack 0", "9C"},
          {"TempStack 1", "10C"},
          {"TempStack 2", "JS"},
          {"TempStack 3", "QC"}},
         "KS",
         "PlayStack 0",
         true,
         true},
        // Cells: empty, and one card only.
        {"king to an empty cell", {{"PlayStack 1", "KS"}}, "KS", "TempStack 0", true, true},
        {"card to an occupied cell", {{"TempStack 0", "5C"}, {"PlayStack 1", "9H"}}, "9H", "TempStack 0", true, false},
        {"run to an empty cell", {{"PlayStack 1", "QS JH"}}, "QS", "TempStack 3", true, false},
        // Foundations: single cards, Ace first, then up by suit.
        {"ace to an empty foundation", {{"PlayStack 1", "AD"}}, "AD", "GoalStack 2", true, true},
        {"ace from a cell", {{"TempStack 1", "AS"}}, "AS", "GoalStack 0", true, true},
        {"two to an empty foundation", {{"PlayStack 1", "2D"}}, "2D", "GoalStack 0", true, false},
        {"two alone onto its ace", {{"GoalStack 0", "AH"}, {"PlayStack 1", "2H"}}, "2H", "GoalStack 0", true, true},
        {"two carrying an ace onto its ace",
         {{"GoalStack 0", "AH"}, {"PlayStack 1", "2H AS"}},
         "2H",
         "GoalStack 0",
         true,
         false},
        {"run to an empty foundation", {{"PlayStack 1", "2H AS"}}, "2H", "GoalStack 1", true, false},
        {"two of another suit", {{"GoalStack 0", "AH"}, {"PlayStack 1", "2D"}}, "2D", "GoalStack 0", true, false},
        {"three on an ace", {{"GoalStack 0", "AH"}, {"PlayStack 1", "3H"}}, "3H", "GoalStack 0", true, false},
        {"king onto the queen of its suit",
         {{"GoalStack 0", fullHearts}, {"PlayStack 0", "KH"}},
         "KH",
         "GoalStack 0",
         true,
         true},
        {"king onto another suit's queen",
         {{"GoalStack 0", fullHearts}, {"PlayStack 0", "KD"}},
         "KD",
         "GoalStack 0",
         true,
         false},
        // Lifting: the card with what it carries must run down.
        {"top card of a column", {{"PlayStack 0", "5H 4D"}}, "4D", "", true, false},
        {"carrying the same colour", {{"PlayStack 0", "5H 4D"}}, "5H", "", false, false},
        {"carrying a rank that does not follow", {{"PlayStack 0", "5H 3S"}}, "5H", "", false, false},
        {"run broken at its last pair", {{"PlayStack 0", "9C QS JH 10S 8H"}}, "QS", "", false, false},
        {"card in a cell", {{"TempStack 0", "QS"}}, "QS", "", true, false},
        // Nothing leaves a foundation.
        {"ace on a foundation", {{"GoalStack 0", "AH"}}, "AH", "", false, false},
        {"face-down king on a full foundation", {{"GoalStack 0", fullHearts + " KH"}}, "KH", "", false, false},
        {"card under others on a foundation", {{"GoalStack 0", "AH 2H"}}, "AH", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so that no position inherits cards from the one before.
        Arrange(c.layout);
        auto card = CardNamed(c.card);
        // Asks the rules directly, without a drag, so the answer for the drop below is given for
        // the same untouched position.
        EXPECT_EQ(card->ValidateDragStart(), c.lifts);
        if (!c.target.empty()) {
            EXPECT_EQ(card->ValidateDragStop(StackNamed(c.target)), c.drops);
        }
    }
}

TEST_F(TessalineGameTest, AWinningKingCloseAfterAnotherLosesTheSmileWhenTheEarlierDelayEnds)
{
    // The two Kings first, so that the complete foundations win nothing.
    Arrange({{"PlayStack 0", "KS"},
             {"TempStack 3", "KH"},
             {"GoalStack 0", "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS"},
             {"GoalStack 1", "AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC"},
             {"GoalStack 2", "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH"},
             {"GoalStack 3", "AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD"}});
    // Lets everything started by laying out the position run out, so that a smile or a win sound
    // seen later comes from the drags.
    driver.Advance(1000);
    ASSERT_FALSE(game->KingSmile()->IsVisible());
    ASSERT_EQ(Played(Sounds_Assets::win), 0);

    // The first of two missing Kings: it brings the smile and is turned face down, but KH is still
    // in its cell, so one card is left and nothing is won yet.
    DragTo(CardNamed("KS"), StackNamed("GoalStack 0"));
    EXPECT_TRUE(game->KingSmile()->IsVisible());
    EXPECT_EQ(CardNamed("KS")->VisibleSide(), 1);
    EXPECT_EQ(Played(Sounds_Assets::win), 0);
    EXPECT_EQ(game->GameOverBox()->Text(), "");
    EXPECT_EQ(CardsLeftText(), "Cards left: 1");

    // The drag itself took 4 tween steps; the winning King lands 300 ms after the first.
    driver.Advance(300 - 4 * Timings::TweenStepMs);
    // This drag takes four tween steps of its own, which is why they were taken off the wait
    // before it. The win shows as soon as the card is dropped, without a further wait.
    DragTo(CardNamed("KH"), StackNamed("GoalStack 2"));
    EXPECT_EQ(Played(Sounds_Assets::win), 1);
    EXPECT_EQ(game->GameOverBox()->Text(), "Congratulations! You Won!");
    EXPECT_EQ(CardsLeftText(), "Cards left: 0");
    EXPECT_TRUE(game->KingSmile()->IsVisible());

    // The first King's smile lasts 600 ms. Now 300 + 299 = 599 ms have passed since it landed, so
    // the smile still holds; the next millisecond ends it, only 300 ms after the winning King came
    // down.
    driver.Advance(299);
    EXPECT_TRUE(game->KingSmile()->IsVisible());
    driver.Advance(1);
    EXPECT_FALSE(game->KingSmile()->IsVisible());
    // Runs well past the time when a delay started by the second King would end, to show that the
    // smile does not return, the message stays and the win sound is not repeated.
    driver.Advance(2000);
    EXPECT_FALSE(game->KingSmile()->IsVisible());
    EXPECT_EQ(game->GameOverBox()->Text(), "Congratulations! You Won!");
    EXPECT_EQ(Played(Sounds_Assets::win), 1);
}
