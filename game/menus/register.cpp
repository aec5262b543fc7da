// Schemas and process-wide state of the main menu and the level selection.
#include "game/menus/register.hpp"

#include "engine/core/process_state.hpp"
#include "engine/reflect/registry.hpp"
#include "game/menus/LevelLockingCheck.hpp"
#include "game/menus/LevelSelecionHandler.hpp"
#include "game/menus/LevelSelectionScript1.hpp"
#include "game/menus/MainMenuScript.hpp"
#include "game/menus/MessageCard.hpp"

namespace trackbed::game::menus {

// Each class is one chained statement: add names the type, and the field and op calls up to the
// semicolon describe that type. Two of the classes also hand over a callable that empties their
// static instance.
void register_types() {
    // The ampersand matters: plain auto would ask for a copy, and the classes would not reach the
    // shared registry.
    auto& registry = engine::reflect::Registry::instance();

    // Each entry pairs a string with a member pointer. The compiler checks the pointer but not the
    // string, so odd spellings such as ExitDialouge and InvokePeomoCross are repeated letter for
    // letter on both sides. When a member is renamed, the build stops until its pointer follows,
    // but the old string goes on compiling, and whatever looks the member up by name depends on
    // that string.
    registry.add<MainMenuScript>("MainMenuScript")
        .field("ExitDialouge", &MainMenuScript::ExitDialouge)
        .field("RateDialouge", &MainMenuScript::RateDialouge)
        .field("CrossPromo", &MainMenuScript::CrossPromo)
        .field("promoCross", &MainMenuScript::promoCross)
        .field("loading", &MainMenuScript::loading)
        .field("privacyDial", &MainMenuScript::privacyDial)
        .field("cashText", &MainMenuScript::cashText)
        .op("PlayClicked", &MainMenuScript::PlayClicked)
        .op("LikeClicked", &MainMenuScript::LikeClicked)
        .op("MoreAppsClicked", &MainMenuScript::MoreAppsClicked)
        .op("privacyLink", &MainMenuScript::privacyLink)
        .op("PrivacyAccepted", &MainMenuScript::PrivacyAccepted)
        .op("ShowExitdialouge", &MainMenuScript::ShowExitdialouge)
        .op("ConfirmExit", &MainMenuScript::ConfirmExit)
        .op("AddCashOnRewardedVideo", &MainMenuScript::AddCashOnRewardedVideo)
        .op("ShowRewardedVideo", &MainMenuScript::ShowRewardedVideo)
        .op("WatchVideoForCash", &MainMenuScript::WatchVideoForCash)
        .op("InvokePeomoCross", &MainMenuScript::InvokePeomoCross);
    // A static belongs to no single component and can outlive the one it refers to, so it is
    // handled here and not as a field. The lambda captures nothing: it empties whatever reference
    // instance holds at the moment it runs.
    engine::register_process_state("MainMenuScript", [] { MainMenuScript::instance.reset(); });

    // The class name is spelled without the second t of LevelSelectionScript1, which matters when
    // searching. The two classes also share four operation names (OffSkiplevelButton,
    // GrantLevelReward, UnlockLevelOnVideo and LoadNextScene) and two field names (loading and
    // buttonclick), so such a name identifies a member only together with its class.
    registry.add<LevelSelecionHandler>("LevelSelecionHandler")
        .field("Levels", &LevelSelecionHandler::Levels)
        .field("LevelContent", &LevelSelecionHandler::LevelContent)
        .field("Modes", &LevelSelecionHandler::Modes)
        .field("loading", &LevelSelecionHandler::loading)
        .field("nextfortrain", &LevelSelecionHandler::nextfortrain)
        .field("nextforrailstation", &LevelSelecionHandler::nextforrailstation)
        .field("adscaller", &LevelSelecionHandler::adscaller)
        .field("buttonclick", &LevelSelecionHandler::buttonclick)
        .field("cashText", &LevelSelecionHandler::cashText)
        .op("MakeiTEnable", &LevelSelecionHandler::MakeiTEnable)
        .op("SelectGameMode", &LevelSelecionHandler::SelectGameMode)
        .op("SelectTrainlevel", &LevelSelecionHandler::SelectTrainlevel)
        .op("OffAllGlowChild", &LevelSelecionHandler::OffAllGlowChild)
        .op("OffSkiplevelButton", &LevelSelecionHandler::OffSkiplevelButton)
        .op("GrantLevelReward", &LevelSelecionHandler::GrantLevelReward)
        .op("UnlockLevelOnVideo", &LevelSelecionHandler::UnlockLevelOnVideo)
        .op("NextButtonClick", &LevelSelecionHandler::NextButtonClick)
        .op("LoadNextScene", &LevelSelecionHandler::LoadNextScene);

    // Several names here differ little: levelNo, nextLevelNo and D_levelNo, or Vehicles and
    // LevelVehicles. A string beside a neighbour's pointer would still compile, for example
    // "nextLevelNo" with &LevelSelectionScript1::levelNo, and the name would then reach the wrong
    // member. Check both halves of an entry when adding or moving one.
    registry.add<LevelSelectionScript1>("LevelSelectionScript1")
        .field("loading", &LevelSelectionScript1::loading)
        .field("mainPanel", &LevelSelectionScript1::mainPanel)
        .field("LoadingOnBack", &LevelSelectionScript1::LoadingOnBack)
        .field("LoadingFreeMode", &LevelSelectionScript1::LoadingFreeMode)
        .field("LevelVehicles", &LevelSelectionScript1::LevelVehicles)
        .field("LoadingFreeModeAdsCaller", &LevelSelectionScript1::LoadingFreeModeAdsCaller)
        .field("Glow", &LevelSelectionScript1::Glow)
        .field("parentTrans", &LevelSelectionScript1::parentTrans)
        .field("LevelObject", &LevelSelectionScript1::LevelObject)
        .field("LevelComingSoon", &LevelSelectionScript1::LevelComingSoon)
        .field("levelNo", &LevelSelectionScript1::levelNo)
        .field("totalLevelCount", &LevelSelectionScript1::totalLevelCount)
        .field("nextLevelNo", &LevelSelectionScript1::nextLevelNo)
        .field("D_levelNo", &LevelSelectionScript1::D_levelNo)
        .field("D_Text", &LevelSelectionScript1::D_Text)
        .field("ObjTexts", &LevelSelectionScript1::ObjTexts)
        .field("Vehicles", &LevelSelectionScript1::Vehicles)
        .field("sm", &LevelSelectionScript1::sm)
        .field("xvalue", &LevelSelectionScript1::xvalue)
        .field("nextLevelPosition", &LevelSelectionScript1::nextLevelPosition)
        .field("buttonclick", &LevelSelectionScript1::buttonclick)
        .field("env", &LevelSelectionScript1::env)
        .field("comingSoonCount", &LevelSelectionScript1::comingSoonCount)
        .field("DescriptionBoxsprite", &LevelSelectionScript1::DescriptionBoxsprite)
        .op("SelectLevel", &LevelSelectionScript1::SelectLevel)
        .op("DescriptionBoxFun", &LevelSelectionScript1::DescriptionBoxFun)
        .op("SelectVehicles", &LevelSelectionScript1::SelectVehicles)
        .op("NextClicked", &LevelSelectionScript1::NextClicked)
        .op("LoadNextScene", &LevelSelectionScript1::LoadNextScene)
        .op("GrantLevelReward", &LevelSelectionScript1::GrantLevelReward)
        .op("UnlockLevelOnVideo", &LevelSelectionScript1::UnlockLevelOnVideo)
        .op("OffSkiplevelButton", &LevelSelectionScript1::OffSkiplevelButton)
        .op("FreeModeClicked", &LevelSelectionScript1::FreeModeClicked)
        .op("LoadFreeModeScene", &LevelSelectionScript1::LoadFreeModeScene)
        .op("BackClicked", &LevelSelectionScript1::BackClicked)
        .op("LoadPreviousScene", &LevelSelectionScript1::LoadPreviousScene);
    // The lambda clears only what it names, so a further static added to this class needs its own
    // reset in here.
    engine::register_process_state("LevelSelectionScript1", [] { LevelSelectionScript1::instance.reset(); });

    registry.add<LevelLockingCheck>("LevelLockingCheck").field("ID", &LevelLockingCheck::ID);

    // FirstLabel and FirstButtonLabel are separate members, as are SecondLabel and
    // SecondButtonLabel; neither name can stand in for the other.
    registry.add<MessageCard>("MessageCard")
        .field("CardText", &MessageCard::CardText)
        .field("FirstLabel", &MessageCard::FirstLabel)
        .field("FirstAction", &MessageCard::FirstAction)
        .field("SecondLabel", &MessageCard::SecondLabel)
        .field("SecondAction", &MessageCard::SecondAction)
        .field("PausesGame", &MessageCard::PausesGame)
        .field("Card", &MessageCard::Card)
        .field("Message", &MessageCard::Message)
        .field("FirstButton", &MessageCard::FirstButton)
        .field("FirstButtonLabel", &MessageCard::FirstButtonLabel)
        .field("SecondButton", &MessageCard::SecondButton)
        .field("SecondButtonLabel", &MessageCard::SecondButtonLabel)
        .op("Open", &MessageCard::Open)
        .op("Close", &MessageCard::Close)
        .op("Choose", &MessageCard::Choose);
}

}  // namespace trackbed::game::menus
