"""The hand edits of each stage, applied after its generator (tools/maps/hand_edits.py says
what each does). Each names the spot the fair pilot kept losing at (tools/balance/) and why
the change makes it fair; keep the list short and every edit local.
"""

from hand_edits import enemy, fruit, ground, lower, monster, move, no_ledge, water  # noqa: F401

EDITS = {
    # ----- stage 1 ------------------------------------------------------------------------
    1: [
        # a dip two rows down just before a 3-tile gap: the jump out of it carried the hero to
        # the gap's brink, landing too late to jump again; level ground up to the gap
        ground(8512, 8704, 10),
        # the pufferfish, knocked along by a level-1 hero's blows, was fought over the 4-tile
        # gap at 11168; it waits a little further back
        move(10832, 10750),
    ],

    # ----- stage 2 ------------------------------------------------------------------------
    2: [
        # the sea urchin outlasts a level-1 hero's blows and is carried along by them into
        # the gap at 3650, where its touch throws a jump short: it waits further back
        move(2352, 1600),
        # a two-tile gap just before a four-tile one led a jump over both, short of the
        # island beyond: one gap here
        ground(8608, 8672, 13),
    ],

    # ----- stage 3 ------------------------------------------------------------------------
    3: [
        # the stingray hit the hero in the jump over the gap at 2590: room after it
        move(2256, 1968),
    ],

    # ----- stage 4 ------------------------------------------------------------------------
    4: [
        # the stage had fewer enemies than the two before it (its flat ground is short) and
        # was won with barely a scratch, easier than stage 3: a tough gunner crab on the
        # longest flat stretch
        enemy(5400, 11),
    ],

    # ----- stage 5 ------------------------------------------------------------------------
    5: [
        # a tough stingray carried along into the stone stairs at 3500 hurt the hero there
        # and stopped it at a step: a gunner crab, which falls sooner
        monster(2928, 1),
        # the tough gunner crab stood just before a two-row step the hero then could not
        # take: room after it
        move(7152, 6800),
        # a two-tile gap between stone pillars of one height drew jumps short into its
        # wall: one wider pillar
        ground(7712, 7776, 9),
        # a bubble shield on the beach before boss 1's arena: a level-1 hero who dodges most
        # of the boss's blows still takes about two, and three knock it out
        fruit(16750, "cover"),
    ],

    # ----- stage 6 ------------------------------------------------------------------------

    # ----- stage 7 ------------------------------------------------------------------------

    # ----- stage 8 ------------------------------------------------------------------------
    8: [
        ground(5024, 5056),  # a second jump of 9 tiles where the magnet fruit draws the eye
        # the iron ball rolls from further on: it met the hero coming down from the tall tower
        # over the water, with no ground to jump it from
        move(8560, 8848),
    ],

    # ----- stage 9 ------------------------------------------------------------------------
    9: [
        lower(704, 832, 1),  # the opening tower four rows up, not five: it was a wall
        # the elite stingray stands back from the floating stones, so the hero has landed
        # from fighting or jumping it before the first stone
        move(2352, 2096),
        ground(4960, 5024),  # no 2-tile slot on the stairs' landing
        # a tough urchin knocked back to the brink of a 10-tile second jump: a plain one, and
        # 9 tiles of water
        monster(6192, 4),
        ground(6528, 6560),
        # spikes in the middle of a 5-tile island after 7 tiles of water: no way to land clear
        monster(9008, None),
        # nothing stands on the beach of the rush fruit: a stingray knocked back under it made
        # the hero jump it and miss the fruit, and then the wide water
        monster(10896, None),
        lower(18656, 18784, 1),  # the last tower three rows up, not four
    ],

    # ----- stage 10 -----------------------------------------------------------------------
    10: [
        # a gunner crab on the brink of a 13-tile second jump: knocked back to the edge, it
        # leaves no ground to jump from; it stands back, and the water is 10 tiles (its hit-back
        # still carries it near the brink)
        move(2992, 2784),
        ground(3072, 3168),
        # spikes in the middle of a 5-tile island after 8 tiles of water: no way to land clear
        monster(4656, None),
        ground(5696, 5728),  # a 10-tile second jump after the crab's long beach
        lower(6688, 6816, 1),  # the tower three rows up, not four: it was a wall
        # a stingray just before a 13-tile second jump: it stands back, the water is 11 tiles
        move(7248, 7008),
        ground(7392, 7456),
        # a crab knocked back onto the brink of the step up to the isles
        monster(8176, None),
        # nothing stands on the beach of the rush fruit: a monster knocked back under it made
        # the hero jump it and miss the fruit, and then the wide water
        monster(9744, None),
        ground(15840, 15872),  # second jumps of 11 and 10 tiles, not 12
        ground(17888, 17952),
    ],

}
