<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AccessOperatorWidget</name>
    <message>
        <source>Manual release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refuse to pass</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccessRegisterWidget</name>
    <message>
        <source>Manual pass register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass Reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artificial cognition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foreign visitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visitor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employee:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddCruisePointWidget</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cruise Time(S):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cruise Speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The presetpoint is empty!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddDevicePage</name>
    <message>
        <source>admin</source>
        <extracomment>The account name devices are delivered with; keep it as the devices of the market expect it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HIK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP/Domain Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Device Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Input:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Input:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intelligent Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group by device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save alarm video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save and continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P2P Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facematch Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P2PAccount:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please complete the options with * !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data is not complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port number must be in the range of 2 to 65535 !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddGateGuard</name>
    <message>
        <source>Add Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Device Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SN Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save And Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please complete the options with * !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data is not complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Init SDK Fail!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddLibraryPage</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add FaceLibrary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Chose</source>
        <translation>Please Choose</translation>
    </message>
    <message>
        <source>FaceLibrary Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify FaceLibrary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FaceLib name can&apos;t be empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddPersonPage</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Officers Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Army Identity Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FaceLib</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No FaceLib!Please add a FaceLib!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Person Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Face Image Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the ID Number!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Person Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Person Succeed, please add face image!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Face Image Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddPersonWidget</name>
    <message>
        <source>A name takes letters only: no spaces, digits or marks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose Device Sync</source>
        <translation>Choose Devices to Sync</translation>
    </message>
    <message>
        <source>Add Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Image Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select Gate Device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Person Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Face Image Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Person Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddViewWidget</name>
    <message>
        <source>Add view:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Viewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeSet</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same group all channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same device all channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the subscription!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an alarm type in every row: a row left at &quot;Please select&quot; subscribes to no alarm.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeTable</name>
    <message>
        <source>NO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PGroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDevice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the parameter area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please subscribe first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlarmVideoPage</name>
    <message>
        <source>Associated Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppRestart</name>
    <message>
        <source>Click &quot;Yes&quot; to restart the program and apply the configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write %1!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BarChart</name>
    <message>
        <source>Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intell</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BasicDeviceWidget</name>
    <message>
        <source>Log Keep Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Aspect:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net Capable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Capable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Setting:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Store Disk:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmPiCover:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16:9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4:3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1000M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12-Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24-Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fluent Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchro Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space Limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Space Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day,when it is 0, it is saved permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes a whole number of days from 0 to %2 (0 keeps the pictures).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 AM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 PM</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlackGuestWindow</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BottomWidget</name>
    <message>
        <source>Total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Important:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCommon</name>
    <message>
        <source>View Plan is empty!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFaceHistoryDetailShow</name>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFaceHistoryPicShow</name>
    <message>
        <source>(%1 times)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContentTitleWidget</name>
    <message>
        <source>org</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSearchTree</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChannelTableManageWidget</name>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChannelWindowWidget</name>
    <message>
        <source>Add task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No records here!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At this time, channel has no records!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClickedLabel</name>
    <message>
        <source>Chose Picture</source>
        <translation>Choose Picture</translation>
    </message>
    <message>
        <source>The picture size is larger than 1 M. please select again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png *.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompareInfoTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FaceLib</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Associated Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContentWidget</name>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolkit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realtime Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm or Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record query,playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event handle,event query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video plan,alarm plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device and group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time face match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Match Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face match history query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time alarm,records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistors Registration</source>
        <translation>Visitors Registration</translation>
    </message>
    <message>
        <source>Access Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CruiseRouteTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time(S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is cruising!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomSplitWidget</name>
    <message>
        <source>join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>custom split window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>col:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom split layouts could not be saved, please try again!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DealwithTabWidget</name>
    <message>
        <source>Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Handling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DecodingTree</name>
    <message>
        <source>node position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetachablePage</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceDuplicates</name>
    <message>
        <source>The device name already exists,
 please input again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat device name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device has been added,
 please input again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceEditDialog</name>
    <message>
        <source>Wrong Passwd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the blacklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device could not be saved: the device store cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get the device message successful!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceManageLeftWidget</name>
    <message>
        <source>Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facematch Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceVideoWidget</name>
    <message>
        <source>No period has been cut to download: press Cut, drag over the period on the time line, then press Down.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Org Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Senior Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alarm video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>motion detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intell Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupport great than 36 channels!</source>
        <translation>More than 36 channels are not supported!</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time between start and stop must less than 10 days!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select view,please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time must be greater than start time!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CutOk</source>
        <translation>Cut OK</translation>
    </message>
    <message>
        <source>you have not the download right!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisarmSetBarBack</name>
    <message>
        <source>It has reached the threshold!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisarmSetWidget</name>
    <message>
        <source>Mon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tues.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thur.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fri.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownOperatorWidget</name>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadDetailWidget</name>
    <message>
        <source>download progress:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadFinishedWidget</name>
    <message>
        <source>complete downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clean all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>downloaded %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>channel not exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Break off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all downloaded records and their files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadProgressDialog</name>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saveas: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EMapEditWidget</name>
    <message>
        <source>Map Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Picture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Describe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Files(*.jpg *.bmp *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map can&apos;t be null!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Url can&apos;t be null!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map name can&apos;t be null!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures are not supported,please choose another!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is larger than 64 megapixels,please choose another!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot zone already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>img save fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EMapGraphicsScene</name>
    <message>
        <source>Device exists already!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device could not be saved on this map!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EMapGraphicsView</name>
    <message>
        <source>Add Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image load fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The map could not be saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this map,reallly?</source>
        <translation>Delete this map, really?</translation>
    </message>
    <message>
        <source>Please select a Hotzone!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete hotzone,really?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a Device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Device,really?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add hotzone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit hotzone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EMapMainWidget</name>
    <message>
        <source>View model</source>
        <translation>View Mode</translation>
    </message>
    <message>
        <source>Edit model</source>
        <translation>Edit Mode</translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add hotzone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit hotzone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete hotzone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnableRatingWidget</name>
    <message>
        <source>Enable Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventCenterWidget</name>
    <message>
        <source>Event Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Alarms cannot be stored: %n alarm(s) held in memory only</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n alarm(s) dropped unstored</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EventDealwithMainWidget</name>
    <message>
        <source>Event Processing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventDealwithWidget</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispose Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opinion:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>person must be offered!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the disposal!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventDetailWidget</name>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event is the highest level!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event has been ignored!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventExport</name>
    <message>
        <source>normal level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>important level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alarm level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notice level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventGradeWidget</name>
    <message>
        <source>alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventPlanManage</name>
    <message>
        <source>The event plan could not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The event plan could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The event plan no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No free id is left for a new row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Except Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Long Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Except Keyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Except Card Region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Except Shield</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Facial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fake Keyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fake Cardreader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone Fraud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mako detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mako Lie Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mako Baggage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mako Gathering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mako Fighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mako Hijacking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forceful Push</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flame Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM Trail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM Baggage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM Lingering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM LieDown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM Gathering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM Active Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM SUSTRAILING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM HIJACK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM Human Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QRM FIGHT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Human Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Except Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT Cross Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT Cross Twoline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT Enter Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT_WANDER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT Object Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT LEGACY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT DENSITY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT TRAFFIC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT RETROGRADE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT STANDINGPUNISH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVT DRESSCODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VQD detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VQD BLUR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VQD COLOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VQD COVER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VQD SHIFT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VQD LOSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>channel not exists!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventPlayWidget</name>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t play while downloading!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing at the other places, Force to start?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play record failed or have no record!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventRecordvideoWidget</name>
    <message>
        <source>play record failed or have no record!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventViewWidget</name>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportConfigWidget</name>
    <message>
        <source>devices</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>alarmsub</source>
        <translation>Alarm Subscribe</translation>
    </message>
    <message>
        <source>eventplan</source>
        <translation>Event Plan</translation>
    </message>
    <message>
        <source>tvwall</source>
        <translation>TV Wall</translation>
    </message>
    <message>
        <source>viewplan</source>
        <translation>View Plan</translation>
    </message>
    <message>
        <source>alarmevent</source>
        <translation>Alarm Events</translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the config file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This version don&apos;t support old version config file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid config file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the path of config file is invalid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the type of export data!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds the passwords of the devices. Keep it where only administrators can read it. Export?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export successfully!</source>
        <translation>Exported successfully!</translation>
    </message>
    <message>
        <source>import failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the type of import data!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import will cover the old config and restart,continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the name of a file ending in .cfg, such as backup.cfg.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path names a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk of the chosen file is full (no space left on the device).
Free some space on it, or choose a file on another disk, and export again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk of the temporary folder %1 is full (no space left on the device).
The stores are copied there before they are packed: free some space on it and export again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceAlarmPanel</name>
    <message>
        <source>Pause Receive</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceHistoryByCondition</name>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Officers Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Army Identity Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without Glasses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wear Glasses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without Mustache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With Mustache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SkinColor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mustache</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceHistoryByPicture</name>
    <message>
        <source>The picture cannot be handed to the device: check the Event Store Disk in the settings!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceHistorySearch</name>
    <message>
        <source>History Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceHorizonShow</name>
    <message>
        <source>Face Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library Supplement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceLibraryConfig</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FaceLibrary Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is selected,Please select again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of FaceLib can&apos;t greater than 32 !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add FaceLib Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No FaceLib is selected,please select again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete selected FaceLib?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete this FaceLib?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete FaceLib Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify FaceLib Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceLibraryInfoTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceLibraryManageRightTab</name>
    <message>
        <source>FaceLibrary Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PersonInfor Manage</source>
        <translation>Person Info Manage</translation>
    </message>
    <message>
        <source>Get FaceLib Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceLibraryManageTreeWidget</name>
    <message>
        <source>Device list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceLibraryOperateButton</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceMatchResult</name>
    <message>
        <source>Similarity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stranger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stranger matched times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceText</name>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceTransportPage</name>
    <message>
        <source>The path has characters the device cannot take; choose another name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subfolder Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target FaceLibrary:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Add Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naming Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Face Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Face Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose FaceLib File</source>
        <translation>Choose FaceLib File</translation>
    </message>
    <message>
        <source>Save FaceLib File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose Folder</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>The path is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Add Person Stopped! %1 of %2 pictures were added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Face Library Stopped! The persons read so far were added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Face Library Stopped! No file was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Face Library Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Face Library Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Add Person Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Face Library Succeed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Face Library Succeed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Add Person Succeed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaceVerticalShow</name>
    <message>
        <source>Match Results</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileConfigWidget</name>
    <message>
        <source>videoBlocked:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>motionDeteced:</source>
        <translation>motionDetected:</translation>
    </message>
    <message>
        <source>videoLost:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lineBreak:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zoneBreak:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>faceDetect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>diskError:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>outAlarm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>capturePath:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recordPath:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>downloadPath:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>configPath:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File KeepPath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a wav file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstRun</name>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reenter password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First run,please set an administrator account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user store &quot;%1&quot; cannot be read (%2).
The program ends and leaves the file as it is.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FreeOpenWidget</name>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binded %1 video sources</source>
        <translation>bound %1 video sources</translation>
    </message>
    <message>
        <source>Invalid tvwall data,checking please!</source>
        <translation>Invalid TV wall data, please check it!</translation>
    </message>
    <message>
        <source>Unknow device!</source>
        <translation>Unknown device!</translation>
    </message>
</context>
<context>
    <name>GateGuardWidget</name>
    <message>
        <source>Gate Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GateGuard Realtime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GateGuard Query</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GateManageRightWidget</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is selected!Please select again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please fill in the search criteria!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such person!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete the current page person?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No person is selected,please select again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete selected person?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete all Person and Alarm?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete this Person?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No person is to export!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GatePersonTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Cnt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GateSearchRightWidget</name>
    <message>
        <source>Search Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Records!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupManageTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belong to the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupSetWidget</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group name is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group name is repeated!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the group!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupView</name>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete group, really?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuestEditWindow</name>
    <message>
        <source>Add Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Guest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cred:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driver&apos;s license</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picinfo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to choose a picture file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Pic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Pic Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recing</source>
        <translation>Recognizing</translation>
    </message>
    <message>
        <source>picture load fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition Successfull!</source>
        <translation>Recognition Successful!</translation>
    </message>
    <message>
        <source>Chose Picture</source>
        <translation>Choose Picture</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png *.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feature extraction failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Successfull!</source>
        <translation>Add Successful!</translation>
    </message>
    <message>
        <source>Fill in the fields marked *: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No organisation yet: on the Profile page, right-click the empty part of the Organization panel and choose &quot;Add Group&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuestInfoWindow</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuestTable</name>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look Pic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No select!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HCalendarWidget</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HasManageDeviceWidget</name>
    <message>
        <source>Add Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Managed Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No match record!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HaveChosenPointTable</name>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than 12!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an event type!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set an event type first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select some channel!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryWidget</name>
    <message>
        <source>Select an item, please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete it, really?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no item, retry later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all histories, really?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete all items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageManage</name>
    <message>
        <source>Language failed to load!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftEventListWidget</name>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispose Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opinion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1 of %2, total %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 event(s) shown for handling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftLogListWidget</name>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1 of %2, total %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Release</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftTopNameWidget</name>
    <message>
        <source>channel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftWindowWidget</name>
    <message>
        <source>channel not exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibrarySupplementPage</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library Supplement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FaceLib</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get FaceLib Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose a position below to add this picture</source>
        <translation>Choose a position below to add this picture</translation>
    </message>
    <message>
        <source>No Person In this FaceLib!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Face Image Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Face Image Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkPtzWidget</name>
    <message>
        <source>PTZ Link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkageSetTable</name>
    <message>
        <source>LinkChannel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkageSetTableWidget</name>
    <message>
        <source>Enable Record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkageSetWidget</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push Slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LinkTvwall</source>
        <translation>Link TV Wall</translation>
    </message>
    <message>
        <source>More than 16!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalInfoWidget</name>
    <message>
        <source>No find any local file!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a record,please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalTableWidget</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size(KB)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalVideoWidget</name>
    <message>
        <source>Org Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup time,please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocusOperatorWidget</name>
    <message>
        <source>run locus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop locus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete locus</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>UserName: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACCOUNT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PASSWORD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name can not be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOGGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord is invalid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName is invalid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 succeed to login system!</source>
        <translation>User %1 logged in!</translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No Right Emap!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create RealMonitorWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create EventCenter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create VerifySystem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create GateGuard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create EMap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout current user?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 succeed to logout system!</source>
        <translation>User %1 logged out!</translation>
    </message>
    <message>
        <source>Exit the program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 succeed to shutdown the app!</source>
        <translation>User %1 closed the client!</translation>
    </message>
    <message>
        <source>Are you sure you want to lock the screen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user manual %1 is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user manual %1 could not be opened: no program to show it was found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageDeviceTable</name>
    <message>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Wrong Passwd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Join the blacklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/System Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facematch Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the Planview first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the Planevent first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is selected,please select again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected Devices?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete it,really?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device is offline!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No support!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MatchResultWidget</name>
    <message>
        <source>Match result:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModifyCruisePoint</name>
    <message>
        <source>Name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MonitorWidget</name>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyHeadViewLabel</name>
    <message>
        <source>count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>task %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NameCharacters</name>
    <message>
        <source>A name may hold letters, digits, spaces and other marks, but none of these: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NVDConfigWidget</name>
    <message>
        <source>device config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>managed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>net error, time out!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user or pass invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not nvd device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>added by other!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user or pass invalid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>locked!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnManaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NVDOperatorWidget</name>
    <message>
        <source>modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unlink</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NodeAccountDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The decoder nodes have no account yet. Enter the account they are linked with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account the decoder nodes are linked with from now on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineDeviceTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a master, force to add?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These devices could not be saved: the device store cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is selected,please select again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There has a same device has been added, please select again !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineDeviceWidget</name>
    <message>
        <source>Add Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorGroupButton</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorToolwidget</name>
    <message>
        <source>prev day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>next day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ShiftLeft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ShiftRight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrgTree</name>
    <message>
        <source>Name is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more organizations can be added!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Child Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutsidePicture</name>
    <message>
        <source>The picture is too large: it has more than 64 megapixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture takes too long to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture takes too much memory to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large: at most %1 MB are read, %2 MB of a BMP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is not whole: the file is cut short or damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a JPEG, PNG or BMP picture.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageBar</name>
    <message>
        <source>No Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1 of %2, total %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid number!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PagedListWidget</name>
    <message>
        <source>Export Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Excel Files (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Succeed to export!</source>
        <translation>Exported successfully!</translation>
    </message>
    <message>
        <source>Failed to export: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordConfirmDialog</name>
    <message>
        <source>Confirm password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter your password to continue:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is wrong!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PermissionConfigWidget</name>
    <message>
        <source>Permission Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original settings are overwritten each time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Quantum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start time can&apos;t be greater than the end time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please fill in the valid time period!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time periods can&apos;t intersect!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PermissionTree</name>
    <message>
        <source>MenuRight</source>
        <translation>Menu Rights</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmManage</source>
        <translation>Alarm Manage</translation>
    </message>
    <message>
        <source>LogSearch</source>
        <translation>Log Search</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeviceConfig</source>
        <translation>Device Config</translation>
    </message>
    <message>
        <source>PlanConfig</source>
        <translation>Plan Config</translation>
    </message>
    <message>
        <source>UserManage</source>
        <translation>User Manage</translation>
    </message>
    <message>
        <source>VideoDownload</source>
        <translation>Video Download</translation>
    </message>
    <message>
        <source>please select a role!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user&apos;s rights can&apos;t greater than the role&apos;s!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PersonInfoTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Cnt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PersonInformationManage</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Officers Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Army Identity Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>People , </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No FaceLib!Please add a FaceLib!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is selected!Pleas select again!</source>
        <translation>No device is selected! Please select again!</translation>
    </message>
    <message>
        <source>Age Range Invalid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is selected,Pleas select again!</source>
        <translation>No device is selected, please select again!</translation>
    </message>
    <message>
        <source>No person is selected,please select again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete selected person?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete this Person?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PersonOperateButton</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PersonTransportWidget</name>
    <message>
        <source>%1 is not a whole picture and is not added!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has more than 64 megapixels and is not added!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes too long to read and is not added!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes too much memory to read and is not added!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB and is not added!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write directory failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Add Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subfolder Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naming Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose Folder</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read directory failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Person Failed! Retry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Face Image Failed! Retry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Face Image Failed! Retry?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PersonalInfoWidget</name>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Femal</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Picwindow</name>
    <message>
        <source>Look Pic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanConfigCtrlBar</name>
    <message>
        <source>View Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmSubscribe</source>
        <translation>Alarm Subscribe</translation>
    </message>
    <message>
        <source>TvWall Task</source>
        <translation>TV Wall Task</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Plan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanConfigTable</name>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off/On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User %1 delete the eventplanconfig(%2)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK to delete this item?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an event plan first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete the selected plan?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanConfigWidget</name>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanEventNavigation</name>
    <message>
        <source>Alarm Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule&amp;Ratings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanEventSelectWidget</name>
    <message>
        <source>Plaese select event type!</source>
        <translation>Please select event type!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanEventWidget</name>
    <message>
        <source>New Event Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Plan Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Null Name-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Event Plan name is empty,
 please input again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Plan name already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User %1 modify the eventplan config(%2)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User %1 add new eventplanconfig(%2)!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanTables</name>
    <message>
        <source>Channel %1 (not found)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewBar</name>
    <message>
        <source>New View Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewCardWidget</name>
    <message>
        <source>View name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plan view could not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User %1 delete the planview config(%2)!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewDatabase</name>
    <message>
        <source>The plan-view store is not open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No free id is left for a new row.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewIcon</name>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disenable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>Delete the planview?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewSetRight</name>
    <message>
        <source>Org Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewSetWidget</name>
    <message>
        <source>Empty planview name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The planview name is empty,
 please input again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat planview name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The planview name already exists,
 please input again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty bind data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The planview does not bind any data !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planview repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This planview is repeated !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User %1 add new planview config(%2)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plan view no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User %1 modify the planview config(%2)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plan view could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewTable</name>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bound video resources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching interval(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayCtrlBar</name>
    <message>
        <source>stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stepnext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speedsub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speedadd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayFileVideoWidget</name>
    <message>
        <source>File is not exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayVideoWidget</name>
    <message>
        <source>Selceted zone is too small.</source>
        <translation>Selected zone is too small.</translation>
    </message>
</context>
<context>
    <name>PlaybackWidget</name>
    <message>
        <source>Device record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel has no records!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a mark at first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is offline already...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the file to display,please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No records exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No synch target exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not playing yet...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device refused to play the recording back!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device did not finish the record search; what it found is shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No channels found!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PointPatroWidget</name>
    <message>
        <source>path%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start cruising</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop cruising</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is cruising!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset point blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This path does not add any preset points!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a Preset point first!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PointTable</name>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PoorCtrBar</name>
    <message>
        <source>free open window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sync scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back to Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Scenes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty tvwall</source>
        <translation>Empty TV wall</translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Popwindow</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetPointWidget</name>
    <message>
        <source>position to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pos to preset point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add preset point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The prepoint is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The prepoint name is repeat, please input again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no ptz selected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 add new preSet point(%2)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The prepoint can&apos;t be empty, please input again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is cruising!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preset point has been used and can not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewEventWidget</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(New Protocol)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProFileWidget</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PtzBasicWidget</name>
    <message>
        <source>Aperture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PtzLineScanWidget</name>
    <message>
        <source>LeftBound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RightBound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StartScan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StopScan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not ptz selected!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PtzOperateWidget</name>
    <message>
        <source>preset point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point patrol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>linear scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>track locus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mouse simulate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>virtual mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, channel %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to steer: open a camera, or click a window that shows live video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 shows no live video: open it in a window to steer it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steering: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PushChannelTable</name>
    <message>
        <source>linkchannel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alarm push</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>operator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PushDetails</name>
    <message>
        <source>Event Plan:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PushVideoWindow</name>
    <message>
        <source>Alarm Link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Another program instance is already running.Wait until it finishes or close it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QueryDetail</name>
    <message>
        <source>Person Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person Name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC Number: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QueryRecordWidget</name>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QueryTable</name>
    <message>
        <source>Face Ident</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Ident(no permission)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stranger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICNumber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadingSign</name>
    <message>
        <source>Reading the picture...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RealCtrlBar</name>
    <message>
        <source>%1cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video-wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back By Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>synch play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decelerate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Polling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RealMonitorWidget</name>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RealTimeMonitor</name>
    <message>
        <source>View Plan_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view name can&apos;t be empty,
 please input again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view name is repeated,
 please input again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The planview does not bind any data !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view could not be saved, please try again!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RealTimeScreen</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop All Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Current Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Platform </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Electronic Amplification </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Talkback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel All Bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Talkback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Electronic Amplification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Electronic Amplification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the talk,Please shut off the original voice intercom!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the talk,                           Please shut off the original voice intercom!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the audio!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RealVideoWidget</name>
    <message>
        <source>view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play by Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RealtimeFacematch</name>
    <message>
        <source>Face Match</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RealtimeLeftShow</name>
    <message>
        <source>Match Pic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Receive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC Number: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RealtimeTable</name>
    <message>
        <source>Stranger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Ident</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Ident(no permission)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By card(no permission)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICNumber</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RefuseAccessWidget</name>
    <message>
        <source>Refuse Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refuse Reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegisterIcon</name>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResourceInGroup</name>
    <message>
        <source>resource</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResourceManege</name>
    <message>
        <source>Resource Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FaceLibrary Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate Manage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RightEventTypeWidget</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oporate event</source>
        <translation>Operate event</translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispose Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time must be greater than or equal to start time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RightTree</name>
    <message>
        <source>Menu Right</source>
        <translation>Menu Rights</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PlayBack</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>AlarmManage</source>
        <translation>Alarm Manage</translation>
    </message>
    <message>
        <source>LogFind</source>
        <translation>Log Search</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoleAddWidget</name>
    <message>
        <source>Add Role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role Edit</source>
        <translation>Edit Role</translation>
    </message>
    <message>
        <source>RoleName:</source>
        <translation>Role Name:</translation>
    </message>
    <message>
        <source>UserRight:</source>
        <translation>User Rights:</translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role&apos;s name can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>role exists already!</source>
        <translation>The role exists already!</translation>
    </message>
    <message>
        <source>Role&apos;s privileges can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role modied successfully!</source>
        <translation>Role modified successfully!</translation>
    </message>
    <message>
        <source>Succeed to add new role!</source>
        <translation>Role added successfully!</translation>
    </message>
    <message>
        <source>Can&apos;t contains special characters!</source>
        <translation>Special characters can&apos;t be used in a name!</translation>
    </message>
</context>
<context>
    <name>RoleManagerWidget</name>
    <message>
        <source>RoleName</source>
        <translation>Role Name</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AddRole</source>
        <translation>Add Role</translation>
    </message>
    <message>
        <source>Add Role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default role can&apos;t be deleted!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete a role which holds a user accout!</source>
        <translation>Can&apos;t delete a role which holds a user account!</translation>
    </message>
    <message>
        <source>Delete this role,reallly?</source>
        <translation>Delete this role, really?</translation>
    </message>
    <message>
        <source>Succeed to delete this role!</source>
        <translation>Role deleted successfully!</translation>
    </message>
</context>
<context>
    <name>RotateWidget</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RowOperatorWidget</name>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchCondLeftWidget</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stranger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is selected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time must greater than begin time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input condition!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Such Person!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchModelLeftWidget</name>
    <message>
        <source>Condition Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchResultRightWidget</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Chose</source>
        <translation>Choose Device</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time must greater than begin time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectTimeWidget</name>
    <message>
        <source>all day:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>note:must be 15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,Begin time must less than end time!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannelTable</name>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupRights</name>
    <message>
        <source>At least one user must keep the right to manage users!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleCtrlBar</name>
    <message>
        <source>PTZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RectZoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Talk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleParameter</name>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmType:</source>
        <translation>Alarm Type:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleScreen</name>
    <message>
        <source>No record found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder path is too long, please choose a shorter one:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinChooseWidget</name>
    <message>
        <source>select skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default skin 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default skin 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default skin 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default skin 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>custom skin %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose Picture</source>
        <translation>Choose Picture</translation>
    </message>
    <message>
        <source>Picture (*.jpg *.jpeg *.bmp *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed to open file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select a custom skin!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveInfo</name>
    <message>
        <source>Signin device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Port!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid user name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong passwd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the blacklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>login successful!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveListTable</name>
    <message>
        <source>SlaveName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>existed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSelectWidget</name>
    <message>
        <source>Sub-station Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSet</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Related channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the sub-station!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At most %1 channels can be linked!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSetAddUserWidget</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWd:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name is too long (at most %1 bytes)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid PassWord!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSetChannelTable</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Related Channel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSetUser</name>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSetUserTable</name>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account stays on the sub-station until it is changed there.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveTable</name>
    <message>
        <source>ALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OffLine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OnLine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Wrong passwd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Join the blacklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/System busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete the sub-station!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this sub-station?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveUi</name>
    <message>
        <source>Sub-station Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check the sub-stations to delete!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the checked sub-stations?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpinBox</name>
    <message>
        <source>Time(S)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplitViewWidget</name>
    <message>
        <source>enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the TvWall?</source>
        <translation>Delete the TV wall?</translation>
    </message>
    <message>
        <source>Failed to delete the TV wall!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqlLogDatabase</name>
    <message>
        <source>User Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Release</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubscriptionNotice</name>
    <message>
        <source>No channel is subscribed: alarms of channels are not received until they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm subscription</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSetupTabWidget</name>
    <message>
        <source>Basic Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabWidget</name>
    <message>
        <source>import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TargetSelectDialog</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Video Surveillance Operator Client</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TitleWidget</name>
    <message>
        <source>maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistor</source>
        <translation>Visitor</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lock screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrackLocusWidget</name>
    <message>
        <source>record start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>locus %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no ptz selected!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallCfg</name>
    <message>
        <source>Are you sure to cancel?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallCombineCtrlBar</name>
    <message>
        <source>joint screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unjoint screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallListTable</name>
    <message>
        <source>TvName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TimeElaspe</source>
        <translation>Dwell Time</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>existed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallManage</name>
    <message>
        <source>name exist already!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallNavigationWidget</name>
    <message>
        <source>decoding bind</source>
        <translation>Bind Decoders</translation>
    </message>
    <message>
        <source>tvwall combine</source>
        <translation>Combine Screens</translation>
    </message>
</context>
<context>
    <name>TvWallPoorCtrBar</name>
    <message>
        <source>Row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Col:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallRichScreen</name>
    <message>
        <source>clear current bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clear all bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unbind decoder!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupported operation!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupported operation between the decoders!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallSelectWidget</name>
    <message>
        <source>TvSelect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select TvWall:</source>
        <translation>Select TV wall:</translation>
    </message>
    <message>
        <source>Elapse Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The elapse time must be %1 to %2 seconds!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallSmallScreen</name>
    <message>
        <source>Unbound Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geting information</source>
        <translation>Getting information</translation>
    </message>
    <message>
        <source>Decoder losing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid operator!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diffrent nvd master!</source>
        <translation>Different nvd master!</translation>
    </message>
    <message>
        <source>Repeat bind!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallSourceBindTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time(S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallSteps</name>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no decode!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallTaskCopyWidget</name>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>source task:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>target task:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallTaskPlanWidget</name>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clear all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select tvwall:</source>
        <translation>Select TV wall:</translation>
    </message>
    <message>
        <source>select screen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>task table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VirtualScreen are empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save tvwall task plans successfully!</source>
        <translation>TV wall task plans saved successfully!</translation>
    </message>
    <message>
        <source>save tvwall task plans failed!</source>
        <translation>Failed to save the TV wall task plans!</translation>
    </message>
</context>
<context>
    <name>TvWallTaskTable</name>
    <message>
        <source>stop time must greater than start time!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallTaskTableDelegate</name>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallTaskTableModel</name>
    <message>
        <source>Unknown View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallViewScreen</name>
    <message>
        <source>window splitting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbound Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>window split failed!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not support opening window!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbound Decoder!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view name can&apos;t be empty,
 please input again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view name is repeated,
 please input again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmatch TvWall structure, reconfig please!</source>
        <translation>The TV wall&apos;s structure does not match: configure it again, please!</translation>
    </message>
    <message>
        <source>Window split error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None Decode Binded!</source>
        <translation>No Decoder Bound!</translation>
    </message>
    <message>
        <source>None VirtualScreen Selected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view %1 could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved as plan views: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallWizard</name>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tvwall name:</source>
        <translation>TV wall name:</translation>
    </message>
    <message>
        <source>note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name or the note is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name exist already!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat bind!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the TV wall!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wall has more virtual screens or outputs than its decoder takes!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A decoder of this TV wall no longer exists!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvwallSingleWnd</name>
    <message>
        <source>binded %1 video sources</source>
        <translation>bound %1 video sources</translation>
    </message>
</context>
<context>
    <name>UserAddWidget</name>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Edit</source>
        <translation>Edit User</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserRight:</source>
        <translation>User Rights:</translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiplex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Role:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user exists already!</source>
        <translation>The user exists already!</translation>
    </message>
    <message>
        <source>Password can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user modified successfully!</source>
        <translation>User modified successfully!</translation>
    </message>
    <message>
        <source>Failed to update user!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user added successfully!</source>
        <translation>User added successfully!</translation>
    </message>
    <message>
        <source>Failed to add user, perhaps repeat!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t contains special characters!</source>
        <translation>Special characters can&apos;t be used in a name!</translation>
    </message>
</context>
<context>
    <name>UserManagerTabWidget</name>
    <message>
        <source>User Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserManagerWidget</name>
    <message>
        <source>UserName</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AddUser</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System manager can&apos;t delete!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To delete this user, really?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Succeed to delete this user!</source>
        <translation>User deleted successfully!</translation>
    </message>
</context>
<context>
    <name>UserRights</name>
    <message>
        <source>Has no enough right!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VHeaderView</name>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerifySystemWidget</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VersionWidget</name>
    <message>
        <source>Version Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoDownloadWidget</name>
    <message>
        <source>downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download could not start:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 add new download(%2) task!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoKeepToWidget</name>
    <message>
        <source>clean all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is not a video!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VirtualScreen</name>
    <message>
        <source>Stop All Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Current Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Alarm Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbound Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geting information</source>
        <translation>Getting information</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open window failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close window failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move window failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5520 start plan failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>window splitting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching information,please wait operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please bind a decoder first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No support custom split planView!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable operate this window!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please split window first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknow device!</source>
        <translation>Unknown device!</translation>
    </message>
    <message>
        <source>No window in this scene!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open window ON!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open window OFF!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorCaptureWidget</name>
    <message>
        <source>Capture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Type:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorCtrlBar</name>
    <message>
        <source>Access registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorLogingQueryWidget</name>
    <message>
        <source>Record query:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoRecog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ManuRecog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OutsideVisitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RejectVisit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>goto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total pages:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid page num!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Excel Files (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Succeed to export!</source>
        <translation>Exported successfully!</translation>
    </message>
    <message>
        <source>Failed to export: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorRegisterWidget</name>
    <message>
        <source>Go out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No pass,please manually release!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No record was found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLACK!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audit through, please release!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user %1 released a visitor manually</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorSystemWidget</name>
    <message>
        <source>Visitor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowBindSwitch</name>
    <message>
        <source>Bind Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkThread</name>
    <message>
        <source>Cannot write file %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is the file being copied</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZMessageBox</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete linked info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTurnPage</name>
    <message>
        <source>Pre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lockscreen</name>
    <message>
        <source>UserName:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen is locked, 
 Enter the current user name and password to unlock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user name and/or password are invalid. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>wqMoveItem</name>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
