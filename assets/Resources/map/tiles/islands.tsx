<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="islands" tilewidth="32" tileheight="32" tilecount="32" columns="8">
 <image source="islands.png" width="256" height="128"/>
  <tile id="25">
   <properties>
    <property name="prize" type="int" value="1"/>
   </properties>
  </tile>
  <tile id="26">
   <properties>
    <property name="prize" type="int" value="2"/>
   </properties>
  </tile>
</tileset>
