#pragma once

#include "cards/Card.h"
#include "cards/CardDeck.h"
#include "cards/CardInfo.h"
#include "cards/CardStack.h"
#include "cards/Sounds.h"
#include "game/StatusControl.h"
#include "game/TessalineGame.h"
#include "platform/Assets.h"
#include "platform/Headless.h"
#include "platform/Random.h"
#include "support/PatienceSolver.h"
#include "toolkit/Timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A seeded game on a headless stage at its origin (so game, table and stage
// coordinates are the same), with the table's sound hooks playing the real
// sounds on the recording device, as the application wires them.
class TessalineGameFixture : public ::testing::Test {
protected:
    static constexpr int Seed = 7;

    void SetUp() override
    {
        RegisterEmbeddedAssets();
        Random::UseSeed(Seed);
        game = NewGame();
    }

    void TearDown() override { Random::Unseeded(); }

    std::shared_ptr<TessalineGame> NewGame()
    {
        auto g = TessalineGame::Create();
        auto sounds = std::make_shared<Sounds>();
        sounds->deal = [] { Sound::Play(Sounds_Assets::deal); };
        sounds->click = [] { Sound::Play(Sounds_Assets::click); };
        sounds->drag = [] { Sound::Play(Sounds_Assets::drag); };
        sounds->win = [] { Sound::Play(Sounds_Assets::win); };
        g->MyDeck->Sounds = sounds;
        driver.Stage()->AddChild(g);
        return g;
    }

    int Played(const char* path) const
    {
        const auto& played = driver.Sounds->Played;
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }

    const std::vector<std::string>& ConsoleLines() const { return driver.ConsoleLines->Lines; }

    std::string MovesText() const { return game->MyStatus->MovesBox()->Text(); }
    std::string CardsLeftText() const { return game->MyStatus->CardsLeftBox()->Text(); }

    std::shared_ptr<CardStack> StackNamed(const std::string& name) const
    {
        for (const auto& stack : *game->MyDeck->Stacks)
            if (stack->Name == name)
                return stack;
        ADD_FAILURE() << "no stack " << name;
        return nullptr;
    }

    // "10C", "KH", "AS": face value and suit letter.
    std::shared_ptr<Card> CardNamed(const std::string& name) const
    {
        static const std::string values = "A23456789TJQK";
        static const std::string suits = "SCHD";
        std::string value = name.substr(0, name.size() - 1);
        int face = value == "10" ? 10 : static_cast<int>(values.find(value[0])) + 1;
        int suit = static_cast<int>(suits.find(name.back())) + 1;
        // Rank codes: the Ace 1, then the King 2 down to the two 13.
        int rank = face == 1 ? 1 : 15 - face;
        for (const auto& card : game->MyDeck->Cards)
            if (card->Info->Suit == suit && card->Info->Rank == rank)
                return card;
        ADD_FAILURE() << "no card " << name;
        return nullptr;
    }

    // Lifts the card by the pointer, carries it in a few steps until its
    // corner lies on the stack's free place, and lets go there.
    void DragTo(const std::shared_ptr<Card>& card, const std::shared_ptr<CardStack>& target)
    {
        DragTo(card, target->FreeLocation());
    }

    void DragTo(const std::shared_ptr<Card>& card, Point corner)
    {
        driver.Drag(Solver::DragPath(game->PositionOnStage(), *card, corner), Timings::TweenStepMs);
    }

    HeadlessDriver driver;
    std::shared_ptr<TessalineGame> game;
};
