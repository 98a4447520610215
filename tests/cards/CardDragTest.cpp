/*
 * Checks dragging from press to drop: a card is lifted with the cards lying on it, snaps to a
 * stack in reach, and is then dropped there or slides back. The tests start from a source stack of
 * four cards, feed in pointer events and read locations, opacities, membership, sounds and console
 * lines. Checks made before Settle look at what an event does at once, those after it at where the
 * animations end. The last test replaces the scripted moves with a long seeded random walk and
 * checks the table's invariants at each step.
 */
#include "CardTableFixture.h"
#include "support/TableInvariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

// Pointer input reaches the table only through the stage's hit testing and
// dispatch: every test presses, moves and releases at stage coordinates.
class CardDragTest : public CardTableFixture {
protected:
    void SetUp() override
    {
        CardTableFixture::SetUp();
        // Four cards at (20, 200), (20, 220), (20, 240), (20, 260).
        source = AddStack("PlayStack 5", 20, 200, 4, {0, 20});
    }

    // Presses the card 10 pixels right of and 5 below its corner.
    void PressOn(const std::shared_ptr<Card>& card) { driver.Press(card->LocationX() + 10, card->LocationY() + 5); }
    // Moves the pointer so that the pressed card's corner would be at p.
    void MoveCornerTo(int x, int y) { driver.Move(x + 10, y + 5); }
    // Press, move and release share the offsets 10 and 5. If one of them differed, the card's
    // corner would end up beside p.
    void ReleaseCornerAt(int x, int y) { driver.Release(x + 10, y + 5); }

    // Widens the whole-pixel card coordinates to double so that they compare directly with lists
    // of Point.
    static std::vector<Point> Locations(const std::vector<std::shared_ptr<Card>>& cards)
    {
        std::vector<Point> points;
        for (const auto& c : cards)
            points.push_back({static_cast<double>(c->LocationX()), static_cast<double>(c->LocationY())});
        return points;
    }

    // Tells whether a drag is under way: while one lasts, all hit targets but one are hidden, and
    // after it the count is 0 again.
    int HiddenHitTargets() const
    {
        return static_cast<int>(std::count_if(deck->Cards.begin(), deck->Cards.end(),
                                              [](const auto& c) { return !c->Overlay()->IsVisible(); }));
    }

    std::shared_ptr<CardStack> source;
};

// One reason for refusing a press. setUp brings it about, and rulesAsked is how often
// ValidateDragStart must then be consulted: 0 where an earlier condition already refuses, 1 where
// the rule itself decides.
struct RefusalCase {
    const char* name;
    std::function<void(const std::shared_ptr<Card>& pressed, const std::shared_ptr<Card>& lying)> setUp;
    int rulesAsked;
};

TEST_F(CardDragTest, RefusedPressesDoNothingAtAll)
{
    const std::vector<RefusalCase> cases = {
        {"back shown", [](const auto& pressed, const auto&) { pressed->SetVisibleSide(1); }, 0},
        {"card lying on it still moving",
         [](const auto&, const auto& lying) {
             lying->AnimatedMoveTo(lying->LocationX(), lying->LocationY() + 50, nullptr);
         },
         0},
        {"start rule says no", [](const auto&, const auto&) {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pressed = source->Cards->At(2);
        auto lying = Top(source);
        int asked = 0;
        // The rule refuses in every case, so the presses look alike from outside; only the count
        // shows which of them got as far as asking it.
        pressed->ValidateDragStart = [&] {
            ++asked;
            return false;
        };
        c.setUp(pressed, lying);
        // Taken after setUp and compared before any time is advanced, so the case with a card in
        // motion still compares equal.
        auto before = Locations(source->Cards->ToArray());
        sounds.clear();

        PressOn(pressed);
        EXPECT_EQ(HiddenHitTargets(), 0);
        MoveCornerTo(400, 400);
        EXPECT_EQ(Locations(source->Cards->ToArray()), before);
        // Released over the pressed card: the click hook sounds, the drag's does not.
        driver.Release(pressed->LocationX() + 10, pressed->LocationY() + 5);
        Settle();

        EXPECT_EQ(sounds, (std::vector<std::string>{"click"}));
        EXPECT_EQ(asked, c.rulesAsked);
        EXPECT_EQ(pressed->AnimatedOpacity(), 1);
        EXPECT_EQ(source->Cards->Count(), 4);
        // All cases press the same card, so the one that turned it over has to be undone before
        // the next begins.
        pressed->SetVisibleSide(0);
        // Put back whatever the moving case moved.
        source->Update();
    }
}

TEST_F(CardDragTest, PressAndReleaseInPlaceSlidesBackAndRecordsNothing)
{
    auto target = AddStack("PlayStack 3", 300, 100);
    auto card = Top(source);
    int local = 0;
    card->MovedByLocalPlayer.Add([&] { ++local; });

    // Once straight away, once after the same card was dropped on a stack.
    PressOn(card);
    driver.Release(card->LocationX() + 10, card->LocationY() + 5);
    Settle();
    EXPECT_EQ(card->CurrentStack(), source);
    EXPECT_EQ(Locations({card}), (std::vector<Point>{{20, 260}}));

    PressOn(card);
    MoveCornerTo(300, 100);
    ReleaseCornerAt(300, 100);
    Settle();
    ASSERT_EQ(card->CurrentStack(), target);
    // The drop on the target is the one move that counts. The press and release in place that
    // follow must leave this at 1.
    EXPECT_EQ(local, 1);

    sounds.clear();
    PressOn(card);
    // The fade starts from solid: the opacity is still 1 right after the press and falls only as
    // time advances.
    EXPECT_EQ(card->AnimatedOpacity(), 1);
    driver.Advance(100);
    EXPECT_LT(card->AnimatedOpacity(), 1);
    driver.Release(card->LocationX() + 10, card->LocationY() + 5);
    Settle();

    // A refused press leaves "click" alone; a drag that ends where it began sounds "drag" as well,
    // and first.
    EXPECT_EQ(sounds, (std::vector<std::string>{"drag", "click"}));
    EXPECT_EQ(card->CurrentStack(), target);
    EXPECT_EQ(target->Cards->Count(), 1);
    EXPECT_EQ(Locations({card}), (std::vector<Point>{{300, 100}}));
    EXPECT_EQ(card->AnimatedOpacity(), 1);
    EXPECT_EQ(local, 1);
    EXPECT_EQ(HiddenHitTargets(), 0);
}

// Lifted cards show at 0.7; the pressed card alone turns solid while it is
// snapped to a stack, the cards lying on it stay at 0.7; a drop or a slide
// back makes every one of them solid again.
TEST_F(CardDragTest, LiftedCardsAreSeeThroughAndOnlyTheSnappedOneTurnsSolid)
{
    auto target = AddStack("PlayStack 3", 300, 100);
    auto under = source->Cards->At(1);
    auto pressed = source->Cards->At(2);
    auto lying = Top(source);
    // Settles before reading, so each value is the one a fade ends at and not one on the way.
    auto opacities = [&] {
        Settle();
        return std::vector<double>{under->AnimatedOpacity(), pressed->AnimatedOpacity(), lying->AnimatedOpacity()};
    };
    using Opacities = std::vector<double>;

    PressOn(pressed);
    EXPECT_EQ(opacities(), (Opacities{1, 0.7, 0.7})) << "lifted";
    MoveCornerTo(500, 400);
    EXPECT_EQ(opacities(), (Opacities{1, 0.7, 0.7})) << "carried";
    MoveCornerTo(301, 101);
    // The corner was moved to (301, 101), so lying at exactly (300, 100) proves the snap and not
    // just the carrying.
    ASSERT_EQ(Locations({pressed}), (std::vector<Point>{{300, 100}}));
    EXPECT_EQ(opacities(), (Opacities{1, 1, 0.7})) << "snapped";
    MoveCornerTo(500, 400);
    EXPECT_EQ(opacities(), (Opacities{1, 0.7, 0.7})) << "carried off again";
    ReleaseCornerAt(500, 400);
    EXPECT_EQ(opacities(), (Opacities{1, 1, 1})) << "slid back";

    PressOn(pressed);
    MoveCornerTo(301, 101);
    ReleaseCornerAt(301, 101);
    ASSERT_EQ(lying->CurrentStack(), target);
    EXPECT_EQ(opacities(), (Opacities{1, 1, 1})) << "dropped";
}

// A carried card is given its see-through opacity at every move. Once it has
// faded there, a move starts no timer: each would wake the loop once more for
// a tick that changes nothing.
TEST_F(CardDragTest, CarryingAFadedCardStartsNoTimer)
{
    auto pressed = Top(source);
    PressOn(pressed);
    // The lifting fade has to end first, otherwise its own timer would be counted in the loop.
    Settle();
    for (int x : {400, 450, 500, 550}) {
        MoveCornerTo(x, 400);
        EXPECT_EQ(EventLoop::Instance().RunningTimers(), 0u) << "after the move to " << x;
    }
    EXPECT_EQ(pressed->AnimatedOpacity(), 0.7);
}

TEST_F(CardDragTest, AStackCatchesTheCardOnlyStrictlyWithinItsHitRange)
{
    // The pressed card's corner goes to (400, 144); the target's next place
    // lies 32 or 31.9 pixels above it.
    const std::vector<std::pair<double, bool>> cases = {{12.0, false}, {12.1, true}};
    for (auto [margin, inRange] : cases) {
        SCOPED_TRACE(margin);
        auto target = AddStack("Target", 400, 100, 1, {0, margin});
        auto card = Top(source);
        PressOn(card);
        MoveCornerTo(400, 144);
        // The target's one card lies at 100, so margin 12 puts the next place at 112, exactly 32
        // above 144, which is too far. Margin 12.1 puts it at 112.1, 31.9 above, and the card
        // snaps to 112 because cards lie on whole pixels.
        EXPECT_EQ(Locations({card}), (std::vector<Point>{inRange ? Point{400, 112} : Point{400, 144}}));
        // Carried away from the target before letting go, so that the card slides back to the
        // source and the next case starts with the same four cards.
        MoveCornerTo(700, 480);
        driver.Release(710, 485);
        Settle();
        // The next case adds its own target at the same spot. Were this one still listed, it would
        // come first and be the one considered.
        deck->Stacks->Remove(target);
    }
}

TEST_F(CardDragTest, OnlyTheFirstStackInReachIsConsidered)
{
    auto far = AddStack("Far", 400, 100);
    auto near = AddStack("Near", 420, 100);
    auto card = Top(source);
    std::vector<std::string> asked;
    bool refuseFar = false;
    card->ValidateDragStop = [&](const std::shared_ptr<CardStack>& s) {
        asked.push_back(s->Name);
        return !(refuseFar && s == far);
    };

    PressOn(card);
    // The corner is 15 pixels from Far and 5 from Near, both in reach. Far gets the card because
    // it joined the table first, not because it is closer.
    MoveCornerTo(415, 100);
    EXPECT_EQ(Locations({card}), (std::vector<Point>{{400, 100}}));
    MoveCornerTo(600, 500);

    refuseFar = true;
    MoveCornerTo(415, 100);
    // After Far refuses, Near is not tried although it is in reach, so the card stays under the
    // pointer.
    EXPECT_EQ(Locations({card}), (std::vector<Point>{{415, 100}}));
    // Refused, so asked again on the next move in range.
    MoveCornerTo(416, 100);
    ReleaseCornerAt(416, 100);
    Settle();

    // One question for the accepted snap and one for each of the two refused moves. The move away
    // to (600, 500) and the release ask nothing.
    EXPECT_EQ(asked, (std::vector<std::string>{"Far", "Far", "Far"}));
    EXPECT_EQ(card->CurrentStack(), source);
    EXPECT_EQ(near->Cards->Count(), 0);
}

TEST_F(CardDragTest, TheCardsOwnStackIsNeverACandidate)
{
    auto card = source->Cards->At(2);
    auto lying = Top(source);
    PressOn(card);
    // Right on the own stack's next free place.
    MoveCornerTo(20, 280);
    EXPECT_EQ(Locations({card, lying}), (std::vector<Point>{{20, 280}, {20, 300}}));
    ReleaseCornerAt(20, 280);
    Settle();
    // A snap would put the card at this same spot, so the locations above can't tell the two
    // apart; the empty console shows that none took place.
    EXPECT_TRUE(driver.ConsoleLines->Lines.empty());
    EXPECT_EQ(Locations(source->Cards->ToArray()), (std::vector<Point>{{20, 200}, {20, 220}, {20, 240}, {20, 260}}));
}

TEST_F(CardDragTest, ASnapWritesOneConsoleLine)
{
    auto target = AddStack("PlayStack 3", 300, 130);
    auto card = source->Cards->At(2);
    auto lying = Top(source);
    PressOn(card);

    MoveCornerTo(312, 140);
    // Snapped, the lying card fanned by the margin of the stack it comes from.
    EXPECT_EQ(Locations({card, lying}), (std::vector<Point>{{300, 130}, {300, 150}}));
    // Still in reach of the same stack: the card stays put, and the comparison below shows that no
    // second line is written.
    MoveCornerTo(314, 141);
    EXPECT_EQ(Locations({card}), (std::vector<Point>{{300, 130}}));
    EXPECT_EQ(
        driver.ConsoleLines->Lines,
        (std::vector<std::string>{"{ x = 312, y = 140, CandidateStack = PlayStack 3, CurrentStack = PlayStack 5 }"}));

    MoveCornerTo(500, 400);
    EXPECT_EQ(Locations({card, lying}), (std::vector<Point>{{500, 400}, {500, 420}}));
    // Having left the reach, the card snaps anew and a second line follows. It carries the corner
    // as the pointer has it, (310, 131), not the place snapped to.
    MoveCornerTo(310, 131);
    EXPECT_EQ(driver.ConsoleLines->Lines.size(), 2u);
    EXPECT_EQ(driver.ConsoleLines->Lines.back(),
              "{ x = 310, y = 131, CandidateStack = PlayStack 3, CurrentStack = PlayStack 5 }");
}

TEST_F(CardDragTest, ThePointerIsReadInTableCoordinates)
{
    deck->Container()->SetLeft(50);
    deck->Container()->SetTop(30);
    auto target = AddStack("PlayStack 3", 300, 130);
    auto card = Top(source);
    // Gripped elsewhere than the other tests grip.
    driver.Press(50 + 20 + 30, 30 + 260 + 40);
    driver.Move(50 + 312 + 30, 30 + 140 + 40);
    EXPECT_EQ(Locations({card}), (std::vector<Point>{{300, 130}}));
    EXPECT_EQ(
        driver.ConsoleLines->Lines,
        (std::vector<std::string>{"{ x = 312, y = 140, CandidateStack = PlayStack 3, CurrentStack = PlayStack 5 }"}));
}

TEST_F(CardDragTest, NamelessStacksPrintNothing)
{
    auto unnamed = AddStack("", 600, 40);
    auto loose = deck->FetchCard();
    // No stack places a loose card, so the test turns it face up, brings it to the front and moves
    // it by hand before pressing it.
    loose->SetVisibleSide(0);
    loose->BringToFront();
    loose->MoveTo(500, 400);
    PressOn(loose);
    MoveCornerTo(601, 41);
    ReleaseCornerAt(601, 41);
    // The target's empty name and the loose card's lack of a stack both print as empty text, which
    // leaves two spaces before the closing brace.
    EXPECT_EQ(driver.ConsoleLines->Lines,
              (std::vector<std::string>{"{ x = 601, y = 41, CandidateStack = , CurrentStack =  }"}));
    EXPECT_EQ(loose->CurrentStack(), unnamed);
}

TEST_F(CardDragTest, AReleaseOutsideTheHitLayerKeepsTheDrag)
{
    // A filled element added to the stage later than the table, so it covers the table from (650,
    // 450) to (750, 550) and takes the release at (700, 500) itself.
    auto outside = Rectangle::Create();
    outside->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
    outside->SetWidth(100);
    outside->SetHeight(100);
    outside->SetLeft(650);
    outside->SetTop(450);
    driver.Stage()->AddChild(outside);
    auto card = Top(source);

    PressOn(card);
    driver.Move(700, 500);
    driver.Release(700, 500);
    // All hit targets but one are still hidden, so the drag goes on, and the next move carries the
    // card without a new press.
    EXPECT_EQ(HiddenHitTargets(), static_cast<int>(deck->Cards.size()) - 1);
    MoveCornerTo(300, 300);
    EXPECT_EQ(Locations({card}), (std::vector<Point>{{300, 300}}));
    ReleaseCornerAt(300, 300);
    EXPECT_EQ(HiddenHitTargets(), 0);
    Settle();
    EXPECT_EQ(Locations({card}), (std::vector<Point>{{20, 260}}));
}

TEST_F(CardDragTest, ADropOfThreeCardsOnAColumn)
{
    // A wider fan than the source's, so the lying cards have somewhere to slide.
    auto column = AddStack("PlayStack 2", 200, 200, 2, {0, 30});
    auto run = source->Cards->At(1)->SelectedCards();
    ASSERT_EQ(run.size(), 3u);
    std::vector<std::string> events;
    column->Cards->ListChanged.Add([&](BindingList<Card>& list, const ListChangedEventArgs& e) {
        events.push_back("added " + std::to_string(e.NewIndex));
    });
    for (std::size_t i = 0; i < run.size(); ++i)
        run[i]->MovedByLocalPlayer.Add([&, i] { events.push_back("local " + std::to_string(i)); });

    PressOn(run[0]);
    MoveCornerTo(205, 258);
    // The column's next place is 200 + 2 × 30 = 260. The two lying cards keep the source's fan of
    // 20 until the drop.
    EXPECT_EQ(Locations(run), (std::vector<Point>{{200, 260}, {200, 280}, {200, 300}}));
    ReleaseCornerAt(205, 258);

    // The column already held two cards, so the new ones get indices 2 to 4. All three have joined
    // before MovedByLocalPlayer is raised, and only the pressed card raises it.
    EXPECT_EQ(events, (std::vector<std::string>{"added 2", "added 3", "added 4", "local 0"}));
    auto columnCards = column->Cards->ToArray();
    ASSERT_EQ(columnCards.size(), 5u);
    EXPECT_EQ(std::vector<std::shared_ptr<Card>>(columnCards.begin() + 2, columnCards.end()), run);
    EXPECT_EQ(source->Cards->Count(), 1);
    EXPECT_FALSE(run[0]->AnimatedMoveToActive()) << "the pressed card already lay in its place";
    // These two still have to slide from the source's fan to the column's: from 280 to 290 and
    // from 300 to 320.
    EXPECT_TRUE(run[1]->AnimatedMoveToActive());
    EXPECT_TRUE(run[2]->AnimatedMoveToActive());
    EXPECT_EQ(HiddenHitTargets(), 0);
    // The last children of a layer lie in front. The dropped run has to end both lists in its own
    // order, so that what is seen on top is also what is hit first.
    const auto& overlay = deck->Overlay()->Children();
    EXPECT_EQ(std::vector<std::shared_ptr<Element>>(overlay.end() - 3, overlay.end()),
              (std::vector<std::shared_ptr<Element>>{run[0]->Overlay(), run[1]->Overlay(), run[2]->Overlay()}));
    const auto& content = deck->Content()->Children();
    EXPECT_EQ(std::vector<std::shared_ptr<Element>>(content.end() - 3, content.end()),
              (std::vector<std::shared_ptr<Element>>{run[0]->Container(), run[1]->Container(), run[2]->Container()}));

    Settle();
    EXPECT_EQ(Locations(run), (std::vector<Point>{{200, 260}, {200, 290}, {200, 320}}));
    for (const auto& card : run) {
        EXPECT_EQ(card->AnimatedOpacity(), 1);
        EXPECT_EQ(card->PreviousStack(), source);
    }
    // No event was added while the cards slid: joining and reporting were complete at the release.
    EXPECT_EQ(events.size(), 4u);
}

// Whatever the pointer does, every card stays in exactly one stack's Cards,
// and that stack is its CurrentStack; whenever the player lets go and waits,
// every card lies in its place, on both layers in its stack's order.
TEST_F(CardDragTest, RandomPointerInputNeverLosesACardOrLeavesOneOutOfPlace)
{
    std::vector<std::shared_ptr<CardStack>> stacks{source};
    for (int i = 0; i < 4; ++i)
        stacks.push_back(AddStack("PlayStack " + std::to_string(i), 120 + 160 * i, 200, 3 + i, {0, 20}));
    stacks.push_back(AddStack("Cell", 120, 40));
    stacks.push_back(AddStack("Foundation", 280, 40, 0, {0, 0}));
    // "Cell" turns down every card, so the walk also meets a stack in reach that refuses the drop.
    for (const auto& card : deck->Cards)
        card->ValidateDragStop = [](const std::shared_ptr<CardStack>& s) { return s->Name != "Cell"; };
    int drops = 0;
    for (const auto& card : deck->Cards)
        card->MovedByLocalPlayer.Add([&] { ++drops; });

    // The fixed seed repeats the same walk from run to run, though another standard library may
    // draw other numbers from uniform_int_distribution.
    std::mt19937 random(4242);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto randomPoint = [&]() -> Point {
        if (uniform(0, 1) == 0)
            return {static_cast<double>(uniform(0, 799)), static_cast<double>(uniform(0, 599))};
        // Near some stack's next free place, where snapping happens.
        auto free = stacks[uniform(0, static_cast<int>(stacks.size()) - 1)]->FreeLocation();
        return {free.X + uniform(-20, 40), free.Y + uniform(-20, 40)};
    };
    auto onACard = [&]() -> Point {
        const auto& card = deck->Cards[uniform(0, static_cast<int>(deck->Cards.size()) - 1)];
        // Offsets up to 71 and 95 cover the whole 72 by 96 card. Another card may lie over the
        // chosen point and take the press instead.
        return {static_cast<double>(card->LocationX() + uniform(0, 71)),
                static_cast<double>(card->LocationY() + uniform(0, 95))};
    };

    for (int step = 0; step < 3000; ++step) {
        // One press, two moves, one release and one wait in five. Nothing pairs them up, so a
        // press during a drag and a release without one can occur too.
        switch (uniform(0, 4)) {
        case 0: {
            auto p = onACard();
            driver.Press(p.X, p.Y);
            break;
        }
        case 1:
        case 2: {
            auto p = randomPoint();
            driver.Move(p.X, p.Y);
            break;
        }
        case 3: {
            auto p = randomPoint();
            driver.Release(p.X, p.Y);
            break;
        }
        default:
            driver.Advance(uniform(0, 400));
        }
        // An empty text means that no rule is broken. ASSERT stops the walk at the first bad step,
        // before later steps can blur the cause.
        ASSERT_EQ(TableInvariants::Membership(*deck), "") << "at step " << step;
        // Now and then the player lets go and waits.
        if (step % 50 == 49) {
            auto p = randomPoint();
            // The release has to come before Settle: a card still being carried would not lie in
            // its place, however long the wait.
            driver.Release(p.X, p.Y);
            Settle();
            ASSERT_EQ(TableInvariants::AtRest(*deck), "") << "at rest after step " << step;
        }
    }
    // The walk really moved cards between stacks.
    EXPECT_GT(drops, 20);
}
