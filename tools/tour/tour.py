#!/usr/bin/env python3
"""The screen tour: walks the game headless against velmora_test_server and
writes a capture of every built screen and dialog at 768 x 1024, with
index.html showing them side by side.

    tour.py --velmora EXE --server EXE --out DIR [--check]

With --check it fails when a capture is missing or when less than a quarter
of a capture differs from the window's black background.
Taps are design points from the bottom left.
"""
import argparse
import html
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import zlib

SIZE = "768x1024"
QUIET_LAUNCH = ("/qx_r_serverlist 2 serverlist_plain.xml\n"
                "/qx_r_version 2 version_current.xml\n")
# From the first frame to the area login's reply: the splash lasts 60 frames,
# the login screen asks for the versions, the platform signs in, then one tap
# on "Start game".
LOGIN = "wait 65\nidle\nwait 5\nidle\nwait 2\ntap 384 432\nwait 2\nidle\n"


def shot(name):
    return "capture {%s}\n" % name


# Each walk: its name, the routes it adds, its steps; "{name}" in a capture
# step stands for the file of that screen's capture.
WALKS = [
    ("launch", QUIET_LAUNCH,
     "wait 20\n" + shot("splash") + "wait 45\nidle\nwait 5\nidle\nwait 10\n" + shot("login") +
     "tap 566 312\nwait 10\nidle\nwait 10\n" + shot("selector") + "tap 652 952\nwait 10\n" + shot("login_again")),
    ("notice", "",
     # past the dialog's half-second bounce, so it stands at its own size, and the page loaded
     "wait 65\nidle\nwait 45\nidle\nwait 5\n" + shot("notice_page")),
    ("busy", "/qx_r_serverlist 2 serverlist_plain.xml\n/qx_r_version 2 version_current.xml delay=4000\n",
     "wait 65\nidle\nwait 20\n" + shot("busy_overlay")),
    # The new character, then "Enter": the intro film plays, its first card a quarter second in.
    ("new_character", QUIET_LAUNCH + "/qx_w_login2 2200 login2_noreg.xml\n/qx_w_reg2 2100 reg2.xml\n",
     LOGIN + "wait 5\nidle\nwait 5\n" + shot("new_character") + "tap 384 212\nwait 1\nidle\nwait 15\n" +
     shot("intro_film")),
    ("hub", QUIET_LAUNCH + "/qx_r_mainpage 1301 mainpage.xml fail=2\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\nwait 2\n" + shot("time_out") + "tap 384 382\n" +
     "wait 60\nidle\nwait 60\nidle\n" + "tap 240 50\nwait 40\nidle\n" + shot("hub_team") +
     "wait 5500\n" + shot("idle_dialog") + "tap 384 382\nwait 40\n" + shot("home_again")),
    # The package stalls halfway, so the dialog is captured while it downloads.
    ("update", "/qx_r_serverlist 2 serverlist_plain.xml\n/cdn/1.0.1_update.zip * - fault=stall\n",
     "wait 65\nidle\nwait 5\nidle\nwait 10\n" + shot("update") + "tap 254 382\nwait 30\n" + shot("updating")),
    ("adventure", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 adventure/walk_mainpage.xml then=adventure/walk_mainpage.xml "
     "then=adventure/walk_mainpage_levelup.xml\n"
     "/qx_r_adventure 1400 adventure/walk_progress.xml\n"
     "/qx_w_adventure 2605 adventure/step_boss_cards.xml then=adventure/step_after_boss.xml "
     "then=adventure/award_2605.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + shot("hub_home") +
     "tap 144 50\nwait 60\nidle\nwait 60\nidle\n" + shot("step") +
     "tap 384 152\nwait 5\n" + shot("back_up_confirm") + "tap 514 382\nwait 5\n" +
     "tap 640 152\nwait 1\nidle\nwait 2\n" + shot("fight_intro") + "wait 40\n" + shot("fight_replay") +
     "wait 300\n" + shot("fight_result") + "tap 384 512\nwait 40\n" + shot("card_box") +
     "tap 384 512\nwait 40\n" + shot("card_box_2") + "tap 384 512\nwait 40\n" +
     "tap 640 152\nwait 30\n" + shot("step_run") + "idle\nwait 100\nidle\n" + shot("level_up") +
     "tap 384 512\nwait 20\n" + shot("step_reward") + "tap 128 152\nwait 30\nidle\nwait 30\n" +
     shot("chapter_list") + "tap 144 786\nwait 30\nidle\nwait 30\n" + shot("chapter_complete") +
     "tap 384 330\nwait 10\nidle\nwait 30\n" + shot("chapter_award")),
    # The battle team and the backpack: a weapon put on and taken off again, the dialogs, the tabs,
    # a locked page link and the upgrade screen.
    ("team_backpack", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 cards/mainpage.xml\n/qx_r_bagage 1300 cards/bag.xml\n"
     "/qx_r_ninjalist 1200 cards/team.xml\n"
     "/qx_w_ninjalist 2301 cards/change_weapon.xml then=cards/remove_weapon.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "tap 240 50\nwait 40\nidle\n" + shot("team") +
     "tap 282 160\nwait 40\nidle\n" + shot("team_picker") + "tap 676 670\nwait 40\nidle\nwait 5\n" +
     shot("team_changed") + "tap 124 586\nwait 40\n" + shot("team_ninja_dialog") + "tap 654 92\nwait 5\n" +
     "tap 282 160\nwait 40\n" + shot("team_gear_dialog") + "tap 384 112\nwait 5\nidle\nwait 5\n" +
     shot("team_removed") + "tap 336 50\nwait 40\nidle\n" + shot("backpack") + "tap 200 768\nwait 5\n" +
     shot("backpack_weapons") + "tap 112 612\nwait 40\n" + shot("backpack_weapon_dialog") + "tap 672 112\nwait 5\n" +
     "tap 320 768\nwait 5\ntap 208 172\nwait 40\n" + shot("backpack_locked_tip") + "tap 656 662\nwait 40\n" +
     shot("backpack_upgrade")),
    # The upgrade: the backpack's weapons, the first row's Upgrade, select-all, the run (its
    # reply late enough to show it and the busy overlay), the result sheet, the refreshed
    # screen and Back.
    ("upgrade", QUIET_LAUNCH + "/qx_r_bagage 1300 cards/tour_bag.xml\n"
     "/qx_w_strengthen * cards/strengthen_twolevels.xml delay=1500\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "tap 336 50\nwait 40\nidle\ntap 200 768\nwait 10\n" +
     "tap 656 662\nwait 40\nidle\n" + shot("upgrade") + "tap 294 152\nwait 5\n" + shot("upgrade_chosen") +
     "tap 662 152\nwait 20\n" + shot("upgrade_run") + "wait 70\n" + shot("upgrade_waiting") +
     "idle\nwait 10\n" + shot("upgrade_sheet") + "tap 384 512\nwait 10\n" + shot("upgrade_refreshed") +
     "tap 110 152\nwait 40\n" + shot("upgrade_back")),
]


# The home screen of a returning player with a team of three in five slots: a locked slot's
# tip, a ninja's detail dialog, an empty slot through the picker back to a new home, a
# building of the country scene, the player information and the settings with an empty
# invite code redeemed.
HOME_ROUTES = (QUIET_LAUNCH + "/qx_r_mainpage 1301 home/tour_mainpage.xml\n"
               "/qx_r_bagage 1300 home/tour_bagage.xml\n/qx_r_ninjalist 1200 home/tour_ninjalist.xml\n"
               "/qx_w_ninjalist 2300 home/tour_teamchange.xml\n")
WALKS += [
    ("home", HOME_ROUTES + "/qx_w_invitecode 1 home/tour_invite.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\nwait 10\n" + shot("home") +
     "tap 700 652\nwait 30\ntap 588 652\nwait 10\n" + shot("home_locked_tip") +
     "tap 68 652\nwait 30\ntap 172 652\nwait 30\n" + shot("home_ninja_dialog") + "tap 654 92\nwait 20\n" +
     "tap 484 652\nwait 40\nidle\nwait 30\n" + shot("home_picker") +
     "tap 676 670\nwait 40\nidle\nwait 40\nidle\nwait 20\n" + shot("home_after_team_change") +
     "tap 534 228\nwait 40\nidle\nwait 30\n" + shot("home_building") + "tap 48 50\nwait 40\nidle\nwait 30\n" +
     "tap 660 780\nwait 20\n" + shot("home_player_information") + "tap 384 68\nwait 20\n" +
     "tap 684 468\nwait 20\n" + shot("home_settings") + "tap 558 442\nwait 20\nidle\nwait 30\n" +
     shot("home_invite_reward")),
    # Strengthening: from the home screen's button without a card, the card picker, the stone
    # choice, an attempt of two large stones, the automatic mode; then from the backpack's first
    # ninja through its dialog.
    # The store from the home scene's building: the free recruit and its reward, the paid recruit's question,
    # the card pack through its confirmation to the card's pop-up, a pack
    # short of silver through the buy-or-use dialog, the items and the VIP tab.
    ("store", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 store/mainpage_poor.xml\n"
     "/qx_r_shoplist 1600 store/tour_shoplist.xml\n/qx_r_shoplist 1601 store/tour_shoplist.xml\n"
     "/qx_w_recruit 1900 store/recruit_free.xml\n/qx_w_shopbuy 1701 store/shopbuy_pack_card.xml\n"
     "/qx_w_shopbuy 1700 store/shopbuy_attributes.xml\n/qx_w_propuse 1800 store/propuse.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + shot("store_scene") + "tap 534 228\nwait 40\nidle\nwait 30\n" +
     shot("store_recruit") +
     "tap 600 592\nwait 2\nidle\nwait 150\n" + shot("store_recruit_reward") + "tap 384 512\nwait 40\n" +
     "tap 600 272\nwait 10\n" + shot("store_paid_recruit") + "tap 610 652\nwait 10\n" +
     "tap 292 766\nwait 10\n" + shot("store_packs") +
     "tap 600 592\nwait 10\n" + shot("store_purchase") + "tap 484 382\nwait 2\nidle\nwait 120\n" +
     shot("store_card_popup") + "tap 384 512\nwait 30\n" +
     "tap 600 432\nwait 10\n" + shot("store_buy_or_use") + "tap 264 292\nwait 2\nidle\nwait 5\nidle\nwait 30\n" +
     shot("store_after_buy") + "tap 476 766\nwait 10\n" + shot("store_items") +
     "tap 660 766\nwait 10\n" + shot("store_vip")),
    # Strengthening: from the backpack's first ninja through its dialog; the stone choice, an
    # attempt of two large stones, the automatic mode, the card picker and back with its choice.
    ("strength", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n"
     "/qx_r_bagage 1300 cards/walk_bag.xml\n"
     "/qx_r_shoplist 1600 cards/walk_shoplist.xml\n"
     "/qx_w_star 1 cards/star_chain_1.xml then=cards/star_chain_2.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\nwait 60\nidle\nwait 60\nidle\n" +
     "tap 204 468\nwait 40\nidle\nwait 30\n" + shot("strength_empty") +
     "tap 124 566\nwait 40\nidle\nwait 20\n" + shot("strength_picker") +
     "tap 676 671\nwait 40\nidle\nwait 30\n" + shot("strength") +
     "tap 644 566\nwait 30\n" + shot("stone_choice") + "tap 544 520\nwait 5\ntap 544 316\nwait 10\n" +
     "tap 180 172\nwait 5\ntap 384 566\nwait 2\nidle\nwait 20\n" + shot("strength_result") +
     "wait 170\ntap 664 262\nwait 5\n" + shot("strength_auto") +
     "tap 336 50\nwait 40\nidle\nwait 30\ntap 110 612\nwait 30\ntap 473 92\nwait 40\nidle\nwait 30\n" +
     shot("strength_from_bag")),
    # Reincarnation: the empty screen, the ninja picker, the target, the material picker, the
    # material, the success effect, the result dialog and the rebuilt screen.
    ("rebirth", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n"
     "/qx_r_bagage 1300 cards/walk_bag.xml\n"
     "/qx_r_shoplist 1600 cards/walk_shoplist.xml\n"
     "/qx_w_newlife 1 cards/newlife_success.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\nwait 60\nidle\nwait 60\nidle\n" +
     "tap 324 468\nwait 40\nidle\nwait 30\n" + shot("rebirth_empty") +
     "tap 140 452\nwait 40\nidle\nwait 20\n" + shot("rebirth_ninjas") +
     "tap 676 671\nwait 40\nidle\nwait 30\n" + shot("rebirth_target") +
     "tap 200 232\nwait 40\nidle\nwait 20\n" + shot("rebirth_materials") +
     "tap 676 671\nwait 40\nidle\nwait 30\n" + shot("rebirth_material") +
     "tap 628 140\nwait 2\nidle\nwait 30\n" + shot("rebirth_effect") + "wait 150\n" + shot("rebirth_dialog") +
     "tap 384 208\nwait 10\n" + shot("rebirth_rebuilt")),
    # The mark, plunder, duel and tower screens from the home screen's buttons.
    ("pvp", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 pvp/mainpage.xml\n"
     "/qx_r_shoplist 1600 store/tour_shoplist.xml\n"
     "/qx_r_markchip 1600 pvp/markchip.xml\n"
     "/qx_w_markchip 2800 pvp/merge_ok.xml\n"
     "/qx_r_pk 1700 pvp/page3.xml\n"
     "/qx_r_pk 1701 pvp/page3.xml then=pvp/page_next.xml\n"
     "/qx_w_pvp 2700 pvp/plunder_won.xml\n"
     "/qx_w_pvp 2701 pvp/code40004.xml\n"
     "/qx_r_dup 7000 tower/progress3.xml\n"
     "/qx_w_dup 3100 tower/boss_won.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" +
     "tap 324 556\nwait 40\nidle\nwait 20\n" + shot("marks") +
     "tap 80 562\nwait 40\nidle\nwait 20\n" + shot("plunder_list") +
     "tap 640 666\nwait 20\n" + shot("plunder_dialog") +
     "tap 564 276\nwait 1\nidle\nwait 60\n" + shot("plunder_replay") + "wait 360\ntap 384 512\nwait 40\ntap 384 512\nwait 40\n" + shot("plunder_result") +
     "tap 604 732\nwait 10\ntap 48 50\nwait 40\nidle\nwait 20\n" +
     "tap 444 556\nwait 40\nidle\nwait 20\n" + shot("duel_list") +
     "tap 640 641\nwait 20\n" + shot("duel_dialog") + "tap 564 276\nwait 2\nidle\nwait 20\n" + shot("duel_buy_pk") + "tap 504 292\nwait 10\ntap 204 276\nwait 10\n" +
     "tap 48 50\nwait 40\nidle\nwait 20\n" +
     "tap 564 556\nwait 40\nidle\nwait 20\n" + shot("tower_map") + "tap 192 552\nwait 5\n" + shot("tower_chosen") +
     "tap 628 176\nwait 40\nidle\nwait 20\n" + shot("tower_floor") +
     "tap 624 290\nwait 40\nidle\nwait 20\n" + shot("tower_boss") +
     "tap 628 176\nwait 1\nidle\nwait 420\ntap 384 512\nwait 40\ntap 384 512\nwait 40\n" + shot("tower_result")),
    # The arena: the list, a fight through its result to the cool-down it
    # leaves and its cancel, the ranking, the award rules and the chest; the
    # country-war frame and its tabs, with the automatic attack switched on.
    ("arena", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n/qx_r_war 7200 home/war_on.xml\n"
     "/qx_r_sport 8100 arena/tour_list.xml then=arena/tour_cooldown.xml then=arena/tour_list.xml\n"
     "/qx_w_sport 8200 arena/fight_won.xml\n/qx_w_sportpack 8300 arena/tour_chest.xml\n"
     "/qx_w_sportpack 8301 arena/cancel.xml\n/qx_r_sportrank 8200 arena/ranklist.xml\n"
     "/qx_w_war 4102 countrywar/war_won.xml\n/qx_r_countryrank 4202 countrywar/rank_players_p1.xml\n"
     "/qx_r_country 7100 countrywar/mycountry_tour_list.xml\n"
     "/qx_r_warmsg 7700 countrywar/tab_warmsg.xml\n/qx_r_warresult 8100 countrywar/result_none.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "tap 684 556\nwait 40\nidle\nwait 40\n" + shot("arena") +
     "tap 636 436\nwait 1\nidle\nwait 2\n" + "wait 340\n" + shot("arena_fight_result") +
     "tap 384 512\nwait 40\nidle\nwait 20\n" + shot("arena_cooldown") +
     "tap 568 552\nwait 10\n" + shot("arena_cancel_confirm") + "tap 254 382\nwait 2\nidle\nwait 20\n" +
     shot("arena_ready") + "tap 192 620\nwait 2\nidle\nwait 20\n" + shot("arena_ranking") +
     "tap 384 128\nwait 10\ntap 192 532\nwait 20\n" + shot("arena_rules") + "tap 384 128\nwait 10\n" +
     "tap 652 740\nwait 2\nidle\nwait 60\n" + shot("arena_chest") + "tap 384 512\nwait 40\nidle\n" +
     "tap 48 50\nwait 40\nidle\nwait 40\ntap 84 468\nwait 60\nidle\nwait 20\n" + shot("war_frame") +
     "tap 384 864\nwait 20\n" + shot("war_tab_war") + "tap 629 864\nwait 20\n" + shot("war_tab_rank")),
    # The war's rank tab from the home screen: the players' first page, the
    # next page, the country ranking.
    ("war_rank", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n/qx_r_war 7200 home/war_on.xml\n"
     "/qx_r_countryrank 4202 countrywar/rank_players_p1.xml then=countrywar/rank_players_p2.xml\n"
     "/qx_r_countryrank 4200 countrywar/rank_countries.xml\n"
     "/qx_r_country 7100 countrywar/mycountry_tour_list.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "tap 84 468\nwait 60\nidle\nwait 20\n" +
     "tap 629 864\nwait 2\nidle\nwait 20\n" + shot("war_rank_players") +
     "tap 629 740\nwait 2\nidle\nwait 20\n" + shot("war_rank_next") +
     "tap 384 740\nwait 2\nidle\nwait 20\n" + shot("war_rank_countries")),
    # The war tab in a running war: an attack and its replay, a reborn, a
    # merit package through its dialog to the reward, the versus dialog and
    # its chest, the attack and defence details; the war messages scroll in.
    ("war", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n/qx_r_war 7200 countrywar/tour_war.xml\n"
     "/qx_r_country 7100 countrywar/mycountry_tour_list.xml\n"
     "/qx_r_warmsg 7700 countrywar/warmsg_3new.xml then=countrywar/warmsg_2new.xml "
     "then=countrywar/warmsg_empty.xml\n"
     "/qx_w_war 4102 countrywar/attack.xml\n/qx_w_war 4101 countrywar/ok.xml\n"
     "/qx_w_war 4100 countrywar/tour_exchange.xml\n/qx_r_warresult 8100 countrywar/result_won.xml\n"
     "/qx_r_countryrank 4203 countrywar/countryrank_6.xml then=countrywar/countryrank_4.xml\n"
     "/qx_r_countryrank 4201 countrywar/progress_own6.xml then=countrywar/progress_enemy8.xml\n"
     "/qx_r_countryrank 4204 countrywar/progress_own3.xml then=countrywar/progress_enemy4.xml\n"
     "/qx_w_warresult 8200 countrywar/warresult_chest.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "tap 84 468\nwait 60\nidle\nwait 20\n" +
     "tap 384 864\nwait 5\nidle\nwait 60\n" + shot("war_tab_running") +
     "tap 96 384\nwait 1\nidle\nwait 42\n" + shot("war_attack_replay") + "wait 340\n" +
     shot("war_attack_result") + "tap 384 512\nwait 40\nidle\n" +
     "tap 384 384\nwait 10\n" + shot("war_reborn_confirm") + "tap 254 382\nwait 2\nidle\nwait 20\n" +
     "tap 96 236\nwait 10\n" + shot("war_package") + "tap 254 316\nwait 2\nidle\nwait 60\n" +
     shot("war_package_reward") + "tap 384 512\nwait 40\nidle\n" +
     "tap 240 384\nwait 2\nidle\nwait 5\nidle\nwait 30\n" + shot("war_versus") +
     "tap 234 144\nwait 2\nidle\nwait 60\n" + shot("war_chest") + "tap 534 144\nwait 10\n" +
     "tap 488 508\nwait 2\nidle\nwait 5\nidle\nwait 30\n" + shot("war_attack_detail") + "tap 384 144\nwait 10\n" +
     "tap 648 508\nwait 2\nidle\nwait 5\nidle\nwait 30\n" + shot("war_defense_detail") + "tap 384 144\nwait 10\n"),
    # The war bulletin: the hub's first bulletin step, 100 s after the home
    # screen (a tap on the empty top bar half-way keeps the idle dialog away),
    # opens the war notice, whose right button leads into the war.
    ("war_notice", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n/qx_r_war 7200 home/war_on.xml\n"
     "/qx_w_war 4102 countrywar/war_won.xml\n/qx_r_notice * countrywar/bulletin_war.xml\n"
     "/qx_r_country 7100 countrywar/mycountry_tour_list.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "wait 3000\ntap 384 1010\nwait 3100\n" + shot("war_notice") +
     "tap 384 382\nwait 60\nidle\nwait 20\n" + shot("war_notice_frame")),
]

# The upgrade from the battle team's first ninja and back; the book from the
# home screen's Book button: the equipment tab, a gear entry's dialog, the
# ninja tab and a ninja entry's dialog.
WALKS += [
    ("team_upgrade_book", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 cards/mainpage.xml\n/qx_r_bagage 1300 cards/bag.xml\n"
     "/qx_r_ninjalist 1200 cards/team.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "tap 240 50\nwait 40\nidle\n" + "tap 124 586\nwait 40\n" +
     "tap 294 92\nwait 40\nidle\nwait 20\n" + shot("team_upgrade") + "tap 110 152\nwait 40\nidle\nwait 20\n" +
     shot("team_upgrade_back") + "tap 48 50\nwait 40\nidle\nwait 30\n" + "tap 444 468\nwait 40\nidle\nwait 20\n" +
     shot("book_from_home") + "tap 384 769\nwait 10\n" + shot("book_equipment") + "tap 113 624\nwait 20\n" +
     shot("book_gear_dialog") + "tap 672 112\nwait 10\ntap 138 769\nwait 10\ntap 113 624\nwait 20\n" +
     shot("book_ninja_dialog")),
]


# The country treasury from the home scene's treasury building: a hand-in
# with its reward, the guard duty asked and taken, the snatch dialog with a
# country chosen, the fought snatch's replay and result, the bank after it
# in its cool-down, and the cancel's question.
WALKS += [
    ("treasury", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n/qx_r_war 7200 home/war_off.xml\n"
     "/qx_r_tear 10000 countrywar/treasury_tour_ready.xml then=countrywar/treasury_tour_cooldown.xml\n"
     "/qx_w_tear 12000 countrywar/treasury_tour_handin.xml\n/qx_w_tearguard 11000 countrywar/treasury_guard_direct.xml\n"
     "/qx_r_tearcountry 12000 countrywar/treasury_list.xml\n"
     "/qx_w_tearcountry 13000 countrywar/treasury_snatch_won.xml\n"
     "/qx_w_tearcountry 13001 countrywar/treasury_cancel.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\nwait 10\n" + "tap 677 182\nwait 40\nidle\nwait 30\n" +
     shot("treasury") + "tap 138 576\nwait 2\nidle\nwait 30\n" + shot("treasury_handin") +
     "wait 120\ntap 154 448\nwait 20\n" + shot("treasury_guard_confirm") + "tap 254 382\nwait 2\nidle\nwait 20\n" +
     shot("treasury_guarding") + "tap 384 576\nwait 2\nidle\nwait 30\n" + shot("treasury_snatch_dialog") +
     "tap 222 622\nwait 10\n" + shot("treasury_snatch_chosen") + "tap 384 282\nwait 1\nidle\nwait 2\n" +
     "wait 340\n" + shot("treasury_fight_result") + "tap 384 512\nwait 40\nidle\nwait 20\n" +
     shot("treasury_snatch_result")),
]

# The my-country tab: the offices, the cost dialog of office 5, the office
# taken, its pack and reward, a target picked, the war declared and entered.
# The war status is the home screen's, then the tab's at its opening and after
# the office and pack replies, then the declared war's.
WALKS += [
    ("my_country", QUIET_LAUNCH +
     "/qx_r_mainpage 1301 home/tour_mainpage.xml\n"
     "/qx_r_war 7200 countrywar/mycountry_war_none.xml then=countrywar/mycountry_war_none.xml "
     "then=countrywar/mycountry_war_none.xml then=countrywar/mycountry_war_none.xml "
     "then=countrywar/mycountry_war_opens.xml\n"
     "/qx_r_country 7100 countrywar/mycountry_tour_list.xml then=countrywar/mycountry_tour_held.xml\n"
     "/qx_w_country 4002 countrywar/mycountry_compete_direct.xml\n"
     "/qx_w_country 4003 countrywar/mycountry_tour_pack.xml\n"
     "/qx_w_country 4001 countrywar/mycountry_declare.xml\n"
     "/qx_r_warmsg 7700 countrywar/tab_warmsg.xml\n/qx_r_warresult 8100 countrywar/result_none.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\n" + "tap 84 468\nwait 60\nidle\nwait 10\nidle\nwait 20\n" +
     shot("my_country") + "tap 580 468\nwait 20\n" + shot("my_country_cost") +
     "tap 254 396\nwait 2\nidle\nwait 5\nidle\nwait 5\nidle\nwait 10\n" + shot("my_country_taken") +
     "wait 60\ntap 692 468\nwait 20\n" + shot("my_country_pack") +
     "tap 254 316\nwait 2\nidle\nwait 5\nidle\nwait 5\nidle\nwait 40\n" + shot("my_country_reward") +
     "tap 384 512\nwait 40\ntap 76 234\nwait 10\n" + shot("my_country_target") +
     "tap 538 234\nwait 2\nidle\nwait 5\nidle\nwait 10\n" + shot("my_country_declared") +
     "wait 120\ntap 678 234\nwait 30\n" + shot("my_country_war")),
]

# The chat page, as a resource update's home-screen script would open it:
# the notice closed, the sign-in, then the home screen's script calls
# ShowChatView.
WALKS += [
    ("chat", "",
     "wait 65\nidle\nwait 45\nidle\nwait 5\ntap 384 298\nwait 30\n" + LOGIN.replace("wait 65\n", "", 1) +
     "wait 60\nidle\nwait 60\nidle\nwait 10\nidle\nwait 30\n" + shot("chat_page")),
]
# Files a walk finds in its writable folder, as a resource update leaves them.
WALK_FILES = {
    "chat": {os.path.join("velmora", "script", "MenuBtnsView.lua"):
             "-- Opens the chat page once the home screen is built.\n"
             "function InitMenuBtnsView(home)\n    ShowChatView()\nend\n"},
}

# Walks served by the sample world of `./dev.sh run` rather than the test fixtures.
SAMPLE_WORLD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "server")
SAMPLE_WORLD_WALKS = {"notice", "chat"}

# The unread-message badge beside "News", then the seven screens this version
# does not have: Friends and Messages from the bar; News, Events and Roulette
# from the home screen's buttons; the Ramen Shop and the Money Tree (from
# level 8: a level-30 player) from the country scene's buildings. Each goes back with its "Back" at (140, 176).
BACK_HOME = "tap 140 176\nwait 40\nidle\nwait 30\n"
WALKS += [
    ("absent_features", QUIET_LAUNCH + "/qx_r_mainpage 1301 home/tour_mainpage.xml\n",
     LOGIN + "wait 60\nidle\nwait 60\nidle\nwait 10\n" + shot("home_message_badge") +
     "tap 624 50\nwait 40\nidle\n" + shot("absent_friends") + "tap 720 50\nwait 40\nidle\n" +
     shot("absent_messages") + "tap 48 50\nwait 40\nidle\nwait 30\n" +
     "tap 84 380\nwait 40\nidle\n" + shot("absent_notices") + BACK_HOME +
     "tap 204 380\nwait 40\nidle\n" + shot("absent_events") + BACK_HOME +
     "tap 564 380\nwait 40\nidle\n" + shot("absent_roulette") + BACK_HOME +
     "tap 384 224\nwait 40\nidle\n" + shot("absent_ramen") + BACK_HOME +
     "tap 232 214\nwait 40\nidle\n" + shot("absent_money_tree")),
]

def captures(walk_steps):
    names = []
    for line in walk_steps.splitlines():
        if line.startswith("capture {"):
            names.append(line[len("capture {"):-1])
    return names


def run_walk(args, name, routes, steps, out):
    work = tempfile.mkdtemp(prefix="velmora-tour-")
    try:
        routes_file = os.path.join(work, "routes.txt")
        with open(routes_file, "w") as f:
            f.write(routes)
        script = os.path.join(work, "walk.txt")
        with open(script, "w") as f:
            f.write(steps.replace("{", os.path.join(out, "")).replace("}", ".png"))
        writable = os.path.join(work, "writable")
        for path, text in WALK_FILES.get(name, {}).items():
            os.makedirs(os.path.dirname(os.path.join(writable, path)), exist_ok=True)
            with open(os.path.join(writable, path), "w") as f:
                f.write(text)
        fixtures = ["--fixtures", SAMPLE_WORLD] if name in SAMPLE_WORLD_WALKS else []
        server = subprocess.Popen([args.server, "--port", "0", "--routes", routes_file] + fixtures,
                                  stdout=subprocess.PIPE, text=True)
        try:
            base = server.stdout.readline().strip()
            # The walk's own settings and caches: the user's legacy settings file stays untouched.
            env = dict(os.environ, VELMORA_BASE_URL=base, XDG_DATA_HOME=os.path.join(work, "data"),
                       XDG_CACHE_HOME=os.path.join(work, "cache"), VELMORA_CHAT_URL=base + "/chat/index.html")
            log = os.path.join(out, name + ".log")
            with open(log, "w") as f:
                status = subprocess.call([args.velmora, "--headless", "--size", SIZE, "--touch-script", script,
                                          "--writable", writable],
                                         stdout=f, stderr=subprocess.STDOUT, env=env, timeout=600)
        finally:
            server.send_signal(signal.SIGTERM)
            server.wait(timeout=30)
        return status
    finally:
        shutil.rmtree(work, ignore_errors=True)


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 4
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                raise ValueError("not an 8-bit RGB(A) PNG without interlace")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def drawn_share(path):
    width, height, channels, rows = read_png(path)
    drawn = 0
    for row in rows:
        for x in range(0, width * channels, channels):
            if row[x] or row[x + 1] or row[x + 2]:
                drawn += 1
    return drawn / float(width * height)


def write_index(out, names):
    figures = "\n".join(
        '<figure><img src="%s.png" alt="%s"><figcaption>%s</figcaption></figure>' % (n, n, html.escape(n))
        for n in names)
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Velmora screen tour</title>\n"
                "<style>body{background:#222;color:#eee;font-family:sans-serif}"
                "figure{display:inline-block;margin:8px}img{width:384px;height:512px;border:1px solid #555}"
                "</style></head><body>\n<h1>Velmora screen tour</h1>\n" + figures + "\n</body></html>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for old in os.listdir(args.out):
        if old.endswith(".png"):
            os.remove(os.path.join(args.out, old))
    names, failures = [], []
    for number, (name, routes, steps) in enumerate(WALKS, start=1):
        print("tour: walk %d of %d, %s (%d captures so far)" % (number, len(WALKS), name, len(names)), flush=True)
        status = run_walk(args, name, routes, steps, args.out)
        if status != 0:
            failures.append("the %s walk ended with status %d (see %s.log)" % (name, status, name))
        names += captures(steps)
    write_index(args.out, names)
    for name in names:
        path = os.path.join(args.out, name + ".png")
        if not os.path.exists(path):
            failures.append("no capture of " + name)
        elif args.check:
            share = drawn_share(path)
            if share < 0.25:
                failures.append("%s: only %.0f%% of it is drawn" % (name, share * 100))
    print("tour: %d captures in %s" % (len(names), os.path.join(args.out, "index.html")))
    for failure in failures:
        print("tour: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
