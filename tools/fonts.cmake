# placeholder until the font converter lands
